#pragma once

#include <QString>

// Shows `path` in the desktop's file manager when it names an existing
// folder; anything else (a file, a program, nothing) is left alone, so a
// typed path can never start a program. Returns true when the folder was
// handed to the desktop.
bool openFolderInFileManager(const QString &path);
