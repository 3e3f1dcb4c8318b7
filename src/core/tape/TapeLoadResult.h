#pragma once

#include <QString>

// How a load of an announcement file ended. Nothing of it is shown in a
// message box; the tape group's tooltip carries `describe()`.
struct TapeLoadResult {
    enum class Status { Loaded, NotFound, Unreadable, Empty, BadRecord };

    Status status = Status::NotFound;
    QString fileName; // the name looked for, e.g. "12tp.csv"
    int line = 0; // 1-based line of a bad record
    QString reason; // what is wrong with that line, or why the file cannot be read

    bool ok() const { return status == Status::Loaded; }
    // Operator-facing text: empty after a good load, else names the file
    // and, for a bad record, the line.
    QString describe() const;
};
