#pragma once

#include <QFileInfo>
#include <QString>

// True when `path` names an existing regular file. Folders do not count, and
// the empty path is never found.
inline bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}
