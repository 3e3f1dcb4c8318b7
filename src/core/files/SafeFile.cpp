#include "core/files/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using safefile::Failure;
using safefile::Problem;

constexpr int kMaxLinkHops = 40; // as the kernel allows before ELOOP
constexpr qint64 kReadChunk = 1 << 16;
// A new file untouched this long belongs to no write still under way.
constexpr qint64 kLeftoverAgeSeconds = 10 * 60;

Problem refused(int error)
{
    // A name with a missing folder on the way is as missing as the file.
    if (error == ENOENT || error == ENOTDIR)
        return { Failure::Missing, 0, 0, 0 };
    return { Failure::Refused, error, 0, 0 };
}

Problem notAFile(mode_t mode)
{
    return { Failure::NotAFile, 0, unsigned(mode & S_IFMT), 0 };
}

Problem tooLarge(qint64 limit)
{
    return { Failure::TooLarge, 0, 0, limit };
}

// Checks the file before it is opened, so that opening a device cannot
// have an effect of its own, and again through the descriptor, in case it
// was replaced between the two.
Problem checkRegular(const struct stat &st, qint64 limit)
{
    // The type is tested first because st_size measures contents only for a regular file. A size
    // equal to the limit passes.
    if (!S_ISREG(st.st_mode))
        return notAFile(st.st_mode);
    if (st.st_size > limit)
        return tooLarge(limit);
    return {};
}

Problem openChecked(const QString &path, qint64 limit, int *fd, qint64 *size)
{
    *fd = -1;
    if (path.isEmpty())
        return { Failure::Missing, 0, 0, 0 };
    // The system would take a name only up to a NUL in it: another file.
    if (path.contains(QChar(0)))
        return { Failure::Refused, EINVAL, 0, 0 };
    const QByteArray name = QFile::encodeName(path);
    struct stat st { };
    if (::stat(name.constData(), &st) != 0)
        return refused(errno);
    if (Problem p = checkRegular(st, limit); !p.ok())
        return p;
    // Non-blocking, so that a FIFO put there meanwhile cannot hold the open.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (handle < 0)
        return refused(errno);
    if (::fstat(handle, &st) != 0) {
        const int error = errno;
        ::close(handle);
        return refused(error);
    }
    if (Problem p = checkRegular(st, limit); !p.ok()) {
        ::close(handle);
        return p;
    }
    *fd = handle;
    *size = st.st_size;
    return {};
}

// A writer reports the system's own reason: "missing" is for readers.
Problem writeFailure(int error)
{
    return { Failure::Refused, error, 0, 0 };
}

// Whether the user may write over the file. Root may write anything, but a
// file without any write permission is one its user made read-only, and
// saving over it would undo that.
bool writable(const QByteArray &name, const struct stat &st)
{
    if (::access(name.constData(), W_OK) != 0)
        return false;
    return ::geteuid() != 0 || (st.st_mode & 0222) != 0;
}

// The target a kill left `name` beside, when it is one of our new files
// (".NAME.XXXXXXXX.tmp", and ".NAME.part" of older versions); else empty.
QByteArray leftoverTarget(const QByteArray &name)
{
    static const QByteArray part = ".part";
    static const QByteArray tmp = ".tmp";
    constexpr int kRandomPart = 1 + 8; // ".XXXXXXXX"
    if (!name.startsWith('.'))
        return {};
    if (name.endsWith(part) && name.size() > 1 + part.size())
        return name.mid(1, name.size() - 1 - part.size());
    const qsizetype tail = kRandomPart + tmp.size();
    if (!name.endsWith(tmp) || name.size() <= 1 + tail || name.at(name.size() - tail) != '.')
        return {};
    bool hex = false;
    name.mid(name.size() - tail + 1, 8).toUInt(&hex, 16);
    return hex ? name.mid(1, name.size() - 1 - tail) : QByteArray();
}

// One listing of a folder serves its writes for a minute: a sequence of
// PNG frames writes thousands of files into one folder, and listing it for
// each would cost time growing with the square of their number. What a
// listing found for a target is handed out once; a leftover made since is
// too young to remove anyway and waits for a later listing.
constexpr time_t kListingSeconds = 60;
struct FolderLeftovers {
    time_t listedAt = 0;
    QHash<QByteArray, QByteArrayList> byTarget;
};

QByteArrayList takeLeftovers(const QByteArray &folder, const QByteArray &targetName, time_t now)
{
    static std::mutex mutex; // frames are written by several threads
    static QHash<QByteArray, FolderLeftovers> folders;
    const std::lock_guard<std::mutex> lock(mutex);
    FolderLeftovers &known = folders[folder];
    if (now - known.listedAt >= kListingSeconds || now < known.listedAt) {
        known.byTarget.clear();
        known.listedAt = now;
        if (DIR *dir = ::opendir(folder.constData())) {
            while (const struct dirent *entry = ::readdir(dir)) {
                const QByteArray name(entry->d_name);
                const QByteArray target = leftoverTarget(name);
                if (!target.isEmpty())
                    known.byTarget[target].append(name);
            }
            ::closedir(dir);
        }
    }
    return known.byTarget.take(targetName);
}

// What a kill during an earlier write to `target` left: its new files,
// when they are this user's regular files and no write can still be under
// way.
void removeLeftovers(const QString &target)
{
    const QFileInfo info(target);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const time_t now = ::time(nullptr);
    for (const QByteArray &name : takeLeftovers(folder, QFile::encodeName(info.fileName()), now)) {
        const QByteArray path = folder + '/' + name;
        struct stat st { };
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && now - st.st_mtime > kLeftoverAgeSeconds)
            ::unlink(path.constData());
    }
}

// The file a write to `path` lands in: symbolic links followed to their
// end, so that a link stays a link. Fails with ELOOP as open() would.
bool resolveLinks(QString &path, int *error)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st { };
        // A name that cannot be examined ends the walk as a success: it may be a file yet to be
        // created, and the stat() in writeFile reports other errors. This also lets a write
        // through a dangling link create the file it points to.
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        // Some file systems report a size of 0 for links, hence the minimum of 256 bytes.
        // readlink() adds no terminator, so its returned length sets the end.
        QByteArray target(qMax<qint64>(st.st_size, 255) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (n < 0) {
            *error = errno;
            return false;
        }
        target.truncate(int(n));
        const QString next = QFile::decodeName(target);
        // A relative target counts from the folder holding the link, not the working folder:
        // /a/b/link pointing to c.txt becomes /a/b/c.txt.
        path = QFileInfo(next).isRelative() ? QFileInfo(path).absolutePath() + QLatin1Char('/') + next : next;
    }
    *error = ELOOP;
    return false;
}

// write() may take only part of the data: of 10 bytes it may accept 4, after which data moves on
// by 4 and left is 6. An empty array makes no call and succeeds.
bool writeAll(int fd, const QByteArray &bytes, int *error)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// The temporary sits in the target's own folder because rename() cannot cross file systems. For a
// target named fare.hy3 the name looks like .fare.hy3.0000beef.tmp, the eight hex digits being
// random. Returns -1 with errno set on failure.
int createTemporary(const QString &target, QByteArray *tempName)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = info.absolutePath() + QStringLiteral("/.") + info.fileName()
            + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        *tempName = QFile::encodeName(candidate);
        // 0666 lets the umask decide a new file's rights, as for any file made.
        const int fd
            = ::open(tempName->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Syncing the file does not cover its name: the folder entry changed by the rename has to reach
// the disk separately to survive a power cut.
void syncFolder(const QString &file)
{
    const int fd = ::open(
        QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // best effort: the rename itself has already succeeded
        ::close(fd);
    }
}

} // namespace

namespace safefile {

QString describeError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが拒否されました");
    case ELOOP:
        return QStringLiteral("シンボリックリンクが循環しているか、多すぎます");
    case ENOENT:
        return QStringLiteral("ファイルまたはフォルダが見つかりません");
    case ENOTDIR:
        return QStringLiteral("パスの途中にフォルダでないものがあります");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます");
    case EISDIR:
        return QStringLiteral("フォルダです");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空き容量が不足しています");
    case EROFS:
        return QStringLiteral("読み取り専用のファイルシステムです");
    case EIO:
        return QStringLiteral("入出力エラーが発生しました");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます");
    case ENOMEM:
        return QStringLiteral("メモリが不足しています");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルが使用中です");
    case EEXIST:
        return QStringLiteral("一時ファイルを作れません");
    case EINVAL:
        return QStringLiteral("ファイル名が正しくありません");
    default:
        return QStringLiteral("システムエラーです（番号 %1）").arg(error);
    }
}

QString Problem::description() const
{
    switch (failure) {
    case Failure::None:
        return QString();
    case Failure::Missing:
        return QStringLiteral("ファイルが見つかりません");
    case Failure::NotAFile: {
        QString kind;
        switch (fileType) {
        case S_IFDIR:
            kind = QStringLiteral("フォルダ");
            break;
        case S_IFIFO:
            kind = QStringLiteral("名前付きパイプ");
            break;
        case S_IFCHR:
        case S_IFBLK:
            kind = QStringLiteral("デバイス");
            break;
        case S_IFSOCK:
            kind = QStringLiteral("ソケット");
            break;
        default:
            kind = QStringLiteral("特殊なファイル");
        }
        return QStringLiteral("ファイルではありません（%1です）").arg(kind);
    }
    case Failure::TooLarge:
        return QStringLiteral("ファイルが大きすぎます（%1 バイトまで）").arg(limit);
    case Failure::Refused:
        return describeError(error);
    }
    return QString();
}

ReadResult readFile(const QString &path, qint64 limit)
{
    ReadResult result;
    int fd = -1;
    qint64 size = 0;
    result.problem = openChecked(path, limit, &fd, &size);
    if (!result.ok())
        return result;
    // The size seen is only a hint: the file may grow or shrink meanwhile,
    // and no more than `limit` bytes are ever taken.
    result.bytes.reserve(int(size));
    QByteArray chunk(int(kReadChunk), Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), size_t(chunk.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.problem = refused(errno);
            break;
        }
        if (n == 0)
            break;
        // Tested before appending, so the result never exceeds the limit. With a limit of 100000,
        // a first chunk of 65536 is kept, and a second of 40000 would make 105536 and ends the
        // read as too large.
        if (result.bytes.size() + n > limit) {
            result.problem = tooLarge(limit);
            break;
        }
        result.bytes.append(chunk.constData(), int(n));
    }
    ::close(fd);
    if (!result.ok())
        result.bytes.clear();
    return result;
}

OpenResult openFile(const QString &path, qint64 limit)
{
    OpenResult result;
    int fd = -1;
    result.problem = openChecked(path, limit, &fd, &result.size);
    if (!result.problem.ok())
        return result;
    result.file = std::make_unique<QFile>();
    // Once opened, the QFile owns the descriptor and closes it; when open() fails it has not taken
    // it over, so it is closed here.
    if (!result.file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.file.reset();
        result.problem = refused(EBADF);
    }
    return result;
}

AtomicFile::~AtomicFile()
{
    abandon();
}

void AtomicFile::abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!tempName_.isEmpty())
        ::unlink(tempName_.constData());
    tempName_.clear();
}

Problem AtomicFile::open(const QString &path)
{
    abandon();
    if (path.isEmpty())
        return writeFailure(ENOENT);
    if (path.contains(QChar(0)))
        return writeFailure(EINVAL);
    QString target = path;
    int error = 0;
    if (!resolveLinks(target, &error))
        return writeFailure(error);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old { };
    exists_ = ::stat(targetName.constData(), &old) == 0;
    if (!exists_ && errno != ENOENT)
        return writeFailure(errno);
    if (exists_ && !S_ISREG(old.st_mode))
        return notAFile(old.st_mode);
    if (exists_ && !writable(targetName, old))
        return writeFailure(EACCES);
    removeLeftovers(target);
    const int fd = createTemporary(target, &tempName_);
    if (fd < 0) {
        tempName_.clear();
        return writeFailure(errno);
    }
    fd_ = fd;
    target_ = target;
    mode_ = old.st_mode & 07777;
    uid_ = old.st_uid;
    gid_ = old.st_gid;
    return {};
}

Problem AtomicFile::write(const QByteArray &bytes)
{
    int error = EBADF;
    if (fd_ < 0 || !writeAll(fd_, bytes, &error))
        return writeFailure(error);
    return {};
}

Problem AtomicFile::commit()
{
    if (fd_ < 0)
        return writeFailure(EBADF);
    int error = 0;
    bool ok = true;
    if (exists_) {
        // The new file takes the old one's place, rights and (for root) owner.
        ::fchmod(fd_, mode_t(mode_));
        if (::geteuid() == 0)
            (void)::fchown(fd_, uid_t(uid_), gid_t(gid_));
    }
    if (::fsync(fd_) != 0) {
        ok = false;
        error = errno;
    }
    if (::close(fd_) != 0 && ok) {
        ok = false;
        error = errno;
    }
    fd_ = -1;
    if (ok && ::rename(tempName_.constData(), QFile::encodeName(target_).constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        abandon();
        return writeFailure(error);
    }
    tempName_.clear();
    syncFolder(target_);
    return {};
}

Problem writeFile(const QString &path, const QByteArray &bytes)
{
    AtomicFile file;
    if (Problem p = file.open(path); !p.ok())
        return p;
    if (Problem p = file.write(bytes); !p.ok())
        return p;
    return file.commit();
}

} // namespace safefile
