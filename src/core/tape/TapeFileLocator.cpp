/*
 * Builds a route's file name and looks it up in a folder, first as spelled, then ignoring case.
 */
#include "core/tape/TapeFileLocator.h"

#include <QDir>
#include <QFileInfo>

namespace tape {

QString fileNameFor(const QString &route)
{
    return route + QStringLiteral("tp.csv");
}

QString locateFile(const QString &folder, const QString &route)
{
    return locateNamed(folder, fileNameFor(route));
}

QString locateNamed(const QString &folder, const QString &name)
{
    QString dirPath = folder;
    // Off Windows, QDir would take the backslash as part of the folder's name.
    if (dirPath.endsWith(QLatin1Char('\\')))
        dirPath.chop(1);
    if (dirPath.isEmpty())
        dirPath = QStringLiteral(".");
    const QDir dir(dirPath);

    // An exact match beats other spellings and spares listing the folder.
    const QFileInfo exact(dir.filePath(name));
    if (exact.isFile())
        return exact.filePath();
    // Sorted, so that of two spellings the same one is always taken.
    const QStringList entries = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

} // namespace tape
