#pragma once

#include <QString>

enum class FolderOpening {
    Opened, // handed to the desktop
    NotAFolder, // left alone
    NoProgram, // no program on this desktop opens folders
};

// Shows `path` in the desktop's file manager when it names an existing
// folder; anything else (a file, a program, nothing) is left alone, so a
// typed path can never start a program.
FolderOpening openFolderInFileManager(const QString &path);

// What the operator is told when no program could open `path`.
QString noFolderProgramText(const QString &path);
