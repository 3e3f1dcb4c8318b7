#include "core/files/ProgramLayout.h"

#include <QDir>
#include <QFileInfo>

// The install folders as seen from the installed program's own folder
// (`../share/michikaze`, `../lib/x86_64-linux-gnu/michikaze`): relative, so a
// whole prefix can be moved.
#ifndef MICHIKAZE_DATA_DIR_FROM_BIN
#error "MICHIKAZE_DATA_DIR_FROM_BIN names the data folder relative to the program's folder"
#endif
#ifndef MICHIKAZE_LIBRARY_DIR_FROM_BIN
#error "MICHIKAZE_LIBRARY_DIR_FROM_BIN names the library folder relative to the program's folder"
#endif

namespace {

// Where a build puts the demo data, relative to its bin folder.
const char kBuildSamples[] = "../samples";

QString folderPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + QLatin1Char('/');
}

bool isFolder(const QString &path)
{
    return QFileInfo(path).isDir();
}

} // namespace

ProgramLayout ProgramLayout::of(const QString &executableDir)
{
    const QDir bin(executableDir);
    ProgramLayout layout;
    const QString installedData = bin.filePath(QStringLiteral(MICHIKAZE_DATA_DIR_FROM_BIN));
    const QString buildData = bin.filePath(QLatin1String(kBuildSamples));
    if (isFolder(installedData)) {
        layout.kind = Kind::Installed;
        layout.dataFolder = folderPath(installedData);
        layout.libraryFolders
            = { QDir::cleanPath(bin.filePath(QStringLiteral(MICHIKAZE_LIBRARY_DIR_FROM_BIN))) };
    } else if (isFolder(buildData)) {
        layout.kind = Kind::BuildTree;
        layout.dataFolder = folderPath(buildData);
        layout.libraryFolders = { QDir::cleanPath(bin.absolutePath()) };
    } else {
        // A program file copied on its own keeps its libraries beside it.
        layout.libraryFolders = { QDir::cleanPath(bin.absolutePath()) };
    }
    return layout;
}
