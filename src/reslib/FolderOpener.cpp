#include "reslib/FolderOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool openFolderInFileManager(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isDir())
        return false;
    // A file URL of a folder makes the desktop open its file manager there;
    // no shell sees the text.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
