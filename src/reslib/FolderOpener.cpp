#include "reslib/FolderOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

FolderOpening openFolderInFileManager(const QString &path)
{
    if (path.isEmpty())
        return FolderOpening::NotAFolder;
    const QFileInfo info(path);
    if (!info.isDir())
        return FolderOpening::NotAFolder;
    // A file URL of a folder makes the desktop open its file manager there;
    // no shell sees the text.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? FolderOpening::Opened
                                                                                   : FolderOpening::NoProgram;
}

QString noFolderProgramText(const QString &path)
{
    return QStringLiteral(
        "フォルダーを開くことのできるプログラムが見つかりませんでした。\n%1\n"
        "フォルダーを開くには、ファイルマネージャーと xdg-open（Debian: xdg-utils）が必要です。")
        .arg(path);
}
