/*
 * Returns the first of three candidate folders that exists, as a clean absolute path ending in a
 * separator, or an empty string when there is none.
 */
#include "app/DataFolders.h"

#include <QDir>
#include <QFileInfo>

QString demoDataFolder(const QString &executableDir)
{
    const QStringList candidates = {
        executableDir + QStringLiteral("/../samples"),
        executableDir + QStringLiteral("/../share/michikaze"),
        QStringLiteral(MICHIKAZE_DATA_INSTALL_DIR),
    };
    for (const QString &candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isDir())
            return QDir::cleanPath(info.absoluteFilePath()) + QDir::separator();
    }
    return QString();
}
