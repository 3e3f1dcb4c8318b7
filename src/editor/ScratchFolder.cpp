#include "editor/ScratchFolder.h"

#include "core/files/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kPrefix[] = "michikaze-editor-";

// Removes the folders of editors that no longer run: the name carries the
// process number of the editor that made it.
void removeLeftovers(const QString &base)
{
    const QStringList names
        = QDir(base).entryList({ QLatin1String(kPrefix) + QLatin1Char('*') }, QDir::Dirs | QDir::NoSymLinks);
    for (const QString &name : names) {
        bool ok = false;
        const qint64 pid = name.mid(int(sizeof kPrefix) - 1).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == qint64(::getpid()))
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        const QString folder = base + QLatin1Char('/') + name;
        if (privatefolder::isPrivate(QFile::encodeName(folder)))
            QDir(folder).removeRecursively();
    }
}

} // namespace

ScratchFolder::~ScratchFolder()
{
    // removeRecursively() takes links away without following them.
    if (!path_.isEmpty())
        QDir(path_).removeRecursively();
}

QString ScratchFolder::baseFolder()
{
    return privatefolder::base();
}

bool ScratchFolder::make(int *error)
{
    const QString base = baseFolder();
    if (base.isEmpty()) {
        *error = EACCES;
        return false;
    }
    removeLeftovers(base);
    // mkdtemp makes the folder with mode 0700 under a name that did not
    // exist, so nothing planted beforehand can stand in for it.
    QByteArray pattern = QFile::encodeName(base + QLatin1Char('/') + QLatin1String(kPrefix))
        + QByteArray::number(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        *error = errno;
        return false;
    }
    if (!privatefolder::isPrivate(pattern)) {
        *error = EACCES;
        return false;
    }
    path_ = QFile::decodeName(pattern);
    return true;
}

QString ScratchFolder::write(const QString &fileName, const QByteArray &bytes, safefile::Problem *problem)
{
    *problem = {};
    int error = 0;
    if (path_.isEmpty() && !make(&error)) {
        *problem = { safefile::Failure::Refused, error, 0, 0 };
        return QString();
    }
    const QString target = path_ + QLatin1Char('/') + fileName;
    const QByteArray name = QFile::encodeName(target);
    struct stat st { };
    if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            QDir(target).removeRecursively();
        else
            ::unlink(name.constData());
    }
    *problem = safefile::writeFile(target, bytes);
    return problem->ok() ? target : QString();
}
