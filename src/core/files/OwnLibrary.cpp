/*
 * Tries the folders in order and settles on the first that holds the file. A copy that fails to
 * load or lacks the entry ends the search with its path and the reason.
 */
#include "core/files/OwnLibrary.h"

#include "core/files/FileExists.h"

#include <QDir>

namespace ownlibrary {

Opened open(
    const QStringList &folders, const QString &fileName, const char *entryName, QLibrary::LoadHints hints)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!FileExists(path))
            continue;
        // Destroying a QLibrary does not unload the library, so the entry outlives this object.
        QLibrary library(path);
        library.setLoadHints(hints);
        if (!library.load())
            return { nullptr, path, library.errorString() };
        const QFunctionPointer entry = library.resolve(entryName);
        return { entry, path, entry ? QString() : otherBuild(path) };
    }
    return { nullptr, QString(), QStringLiteral("%1 not found").arg(fileName) };
}

QString otherBuild(const QString &path)
{
    return QStringLiteral("%1: not a library of this program's build").arg(path);
}

} // namespace ownlibrary
