#pragma once

#include "announce/speech/SpeechEngine.h"

#include <memory>

// The Japanese speech engine (Open JTalk, run as a child process) as a
// library of its own, loaded after the sound library, whose mixer plays
// what it says: the program maps no speech code before it.
class SpeechLibrary {
public:
    virtual ~SpeechLibrary() = default;

    // A new Japanese speech engine, not yet created, with the voices and
    // readings shipped in `dataFolder` (ProgramLayout::dataFolder).
    virtual std::unique_ptr<SpeechEngine> createSpeechEngine(const QString &dataFolder) = 0;
};

namespace speechlibrary {

// As soundlibrary::Entry.
using Entry = SpeechLibrary *(*)(int interfaceVersion);
constexpr const char *kEntryName = "michikaze_speech";
constexpr int kInterfaceVersion = 2;
constexpr const char *kFileName = "michikaze-speech.so";

} // namespace speechlibrary
