/*
 * Builds a route's file name and looks it up in a folder, first as spelled and then by a scan that
 * ignores case, so "12TP.CSV" is found for route "12".
 */
#include "core/tape/TapeFileLocator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace tape {

QString fileNameFor(const QString &route)
{
    return route + QStringLiteral("tp.csv");
}

QString locateFile(const QString &folder, const QString &route)
{
    return locateNamed(folder, fileNameFor(route));
}

QString locateNamed(const QString &folder, const QString &name, Entries taken)
{
    QString dirPath = folder;
    if (dirPath.endsWith(QLatin1Char('\\')))
        dirPath.chop(1);
    if (dirPath.isEmpty())
        dirPath = QStringLiteral(".");
    const QDir dir(dirPath);

    const QString exact = dir.filePath(name);
    // lstat does not follow links, so with Entries::Any even a dangling link counts as a match;
    // isFile follows them and accepts only a regular file.
    struct stat st { };
    if (taken == Entries::Any ? ::lstat(QFile::encodeName(exact).constData(), &st) == 0
                              : QFileInfo(exact).isFile())
        return exact;
    // Sorted, so that of two spellings the same one is always taken.
    const QStringList entries = dir.entryList(taken == Entries::Any
            ? QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot
            : QDir::Files,
        QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    // The result is null when no entry matches, and also when the folder does not exist, since its
    // listing is then empty.
    return QString();
}

} // namespace tape
