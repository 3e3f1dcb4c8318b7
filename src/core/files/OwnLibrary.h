#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

// The program's own loadable libraries (sound, speech, the decoders, video
// files) as every one of them is looked for: by file name in each folder in
// turn, the first found loaded and never unloaded, since what its entry
// hands out lives to the end of the program.
namespace ownlibrary {

struct Opened {
    // The library's entry; nullptr when none was found, loaded or resolved.
    QFunctionPointer entry = nullptr;
    // Where the library was found; empty when in none of the folders.
    QString path;
    // Why there is no entry.
    QString failure;
};

Opened open(const QStringList &folders, const QString &fileName, const char *entryName,
    QLibrary::LoadHints hints = {});

// What a library found at `path` is when its entry refuses this build's
// interface or it has none.
QString otherBuild(const QString &path);

} // namespace ownlibrary
