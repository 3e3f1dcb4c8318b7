#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own while the
// connection to the display is being made: it is a good part of a start, and
// the first font the windows look up would otherwise wait for it.
class FontSetup {
public:
    FontSetup();
    // Waits until it is read; before the first font is looked up.
    void finish();
    ~FontSetup() { finish(); }

    FontSetup(const FontSetup &) = delete;
    FontSetup &operator=(const FontSetup &) = delete;

private:
    std::thread reading_;
};
