/*
 * Picks a per-user folder, the runtime one first and the cache one second, and returns either only
 * after isPrivate() accepts it.
 */
#include "core/files/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace privatefolder {

bool isPrivate(const QByteArray &nativePath)
{
    struct stat st { };
    // lstat examines the name itself, so a link fails S_ISDIR; mode 0750 fails too, as 0750 & 077
    // leaves 050.
    return ::lstat(nativePath.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 077) == 0;
}

QString base()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivate(QFile::encodeName(runtime)))
        return QDir::cleanPath(runtime);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return QString();
    const QString folder = QDir::cleanPath(cache + QStringLiteral("/michikaze"));
    const QByteArray name = QFile::encodeName(folder);
    // EEXIST passes because an earlier call may have made the folder; isPrivate() below then
    // decides whether what stands there is accepted.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    return isPrivate(name) ? folder : QString();
}

} // namespace privatefolder
