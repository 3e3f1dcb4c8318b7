#pragma once

#include "core/fare/Hy3Reader.h"

#include <QString>
#include <QVector>

// What a user wants to know about a fare data file before using it.
namespace farecheck {

enum class Severity {
    Note, // a fact about the file
    Warning, // probably a mistake, but the simulator shows the file
    Fatal, // the simulator refuses or misreads the file
};

struct Finding {
    Severity severity = Severity::Note;
    QString message;
    QString japanese;
};

// Findings for a file as read with a record cap above the table's rows, so
// that a file of too many stops is seen as such.
QVector<Finding> check(const Hy3ReadResult &file);

// True when any finding is fatal.
bool refused(const QVector<Finding> &findings);

// Stop names longer than this many bytes scroll on the stop-name display.
int scrollingNameBytes();

// True when the stop-name display scrolls `nameBytes` bytes of name.
bool nameScrolls(int nameBytes);

} // namespace farecheck
