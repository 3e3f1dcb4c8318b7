/*
 * Makes a process reachable through a Unix stream socket and passes a fare file's path over it.
 * handOver is the sending half: it connects, checks the peer, sends one request and blocks for the
 * answer. The constructor is the receiving half: it claims the socket path, after which a notifier
 * drives accept, and a Request per connection parses without blocking and calls back into open_.
 * The halves meet only if both use the path socketPath derives from the same settings file.
 */
#include "app/RunningSimulator.h"

#include "core/files/PrivateFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A request is "open", a NUL, the fare file's path (possibly empty), a NUL;
// the answer "ok" and a NUL.
const char kRequest[] = "open";
const char kAnswer[] = "ok";
constexpr int kMaxRequestBytes = 8192;
// A sender that says nothing whole for this long is dropped.
constexpr int kRequestTimeoutMs = 2000;

bool socketAddress(const QString &path, sockaddr_un *address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    // The name must leave room for the NUL the memset put behind it: with a 108-byte sun_path, 107
    // bytes fit and 108 do not.
    if (name.isEmpty() || size_t(name.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, name.constData(), size_t(name.size()));
    return true;
}

int connectTo(const sockaddr_un &address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The peer is this user (or root for it).
bool sameUser(int fd)
{
    struct ucred peer { };
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// One connection's request, read as it comes; the connection ends with the
// answer, or unanswered when the request is no request, too long, or not
// whole in time.
class Request : public QObject {
public:
    // Owns fd from here on and needs it non-blocking, since read drains it until recv would block.
    Request(int fd, QObject *parent, std::function<void(const QString &)> take)
        : QObject(parent)
        , fd_(fd)
        , take_(std::move(take))
        , notifier_(fd, QSocketNotifier::Read)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, &Request::read);
        QTimer::singleShot(kRequestTimeoutMs, this, [this] { finish(); });
    }
    ~Request() override { ::close(fd_); }

private:
    void read()
    {
        char chunk[1024];
        ssize_t n = 0;
        while ((n = ::recv(fd_, chunk, sizeof chunk, 0)) > 0 && bytes_.size() <= kMaxRequestBytes)
            bytes_.append(chunk, int(n));
        // EAGAIN and EINTR only mean nothing more for now: the bytes so far stay in bytes_ until
        // the notifier fires again.
        const bool ended = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        const QByteArray head = QByteArray(kRequest) + '\0';
        // The search starts behind the head, whose own NUL would match otherwise. For "open", NUL,
        // "/a.csv", NUL the head is 5 bytes, end is 11, and the path is the 6 bytes between.
        const int end = bytes_.indexOf('\0', int(head.size()));
        if (bytes_.startsWith(head) && end >= 0) {
            ::send(fd_, kAnswer, sizeof kAnswer, MSG_NOSIGNAL);
            take_(QFile::decodeName(bytes_.mid(int(head.size()), end - int(head.size()))));
            finish();
        } else if (ended || bytes_.size() > kMaxRequestBytes) {
            finish();
        }
    }
    void finish()
    {
        // Deletion is deferred because this can run inside the notifier's own signal; disabling it
        // stops further reads until then. A second call, from the timeout, does no harm.
        notifier_.setEnabled(false);
        deleteLater();
    }

    int fd_;
    std::function<void(const QString &)> take_;
    QSocketNotifier notifier_;
    QByteArray bytes_;
};

} // namespace

QString RunningSimulator::socketPath(const QString &settingsPath)
{
    const QString base = privatefolder::base();
    if (base.isEmpty() || settingsPath.isEmpty())
        return QString();
    // Made absolute so that starts from different working directories arrive at the same name.
    const QByteArray key = QFile::encodeName(QFileInfo(settingsPath).absoluteFilePath());
    // Sixteen hex digits of the hash keep the name short whatever the settings path's length, as
    // sun_path is small.
    const QString path = base + QStringLiteral("/michikaze-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16))
        + QStringLiteral(".sock");
    sockaddr_un address;
    return socketAddress(path, &address) ? path : QString();
}

bool RunningSimulator::handOver(const QString &socket, const QString &fareFile, int timeoutMs)
{
    sockaddr_un address;
    if (!socketAddress(socket, &address))
        return false;
    const int fd = connectTo(address);
    if (fd < 0)
        return false;
    // Splits milliseconds into seconds and microseconds: 2500 gives 2 and 500000.
    const timeval limit { timeoutMs / 1000, (timeoutMs % 1000) * 1000 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    // The receiver may have another working directory, so a relative path is resolved here; an
    // empty one stays empty.
    const QByteArray path
        = fareFile.isEmpty() ? QByteArray() : QFile::encodeName(QFileInfo(fareFile).absoluteFilePath());
    const QByteArray request = QByteArray(kRequest) + '\0' + path + '\0';
    bool ok = sameUser(fd)
        && ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size();
    char answer[sizeof kAnswer] = {};
    size_t got = 0;
    // A stream may deliver the answer in pieces, so this reads until all 3 bytes are in; a timeout
    // or a closed connection ends it as a failure.
    while (ok && got < sizeof answer) {
        const ssize_t n = ::recv(fd, answer + got, sizeof answer - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            got += size_t(n);
    }
    ::close(fd);
    return ok && std::memcmp(answer, kAnswer, sizeof kAnswer) == 0;
}

RunningSimulator::RunningSimulator(QString socket, Open open, QObject *parent)
    : QObject(parent)
    , socket_(std::move(socket))
    , open_(std::move(open))
{
    sockaddr_un address;
    if (!socketAddress(socket_, &address))
        return;
    const QByteArray name = QFile::encodeName(socket_);
    struct stat st { };
    if (::lstat(name.constData(), &st) == 0) {
        // A socket that answers belongs to a simulator still running; one
        // that does not was left by a simulator that was killed.
        const int other = connectTo(address);
        if (other >= 0) {
            ::close(other);
            return;
        }
        // Only a socket of this user is removed; lstat does not follow a symbolic link, so a link
        // counts as no socket and is left alone.
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid() || ::unlink(name.constData()) != 0)
            return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // The socket file gets its permissions at bind, so group and others are masked out just for
    // that call; the mask is process-wide and is put back at once.
    const mode_t mask = ::umask(077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        return;
    }
    // Set only once listening has succeeded, as listening() and the destructor rely on it.
    fd_ = fd;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &RunningSimulator::accept);
}

RunningSimulator::~RunningSimulator()
{
    // Without this, an instance that found another simulator listening would unlink that one's
    // socket.
    if (fd_ < 0)
        return;
    delete notifier_;
    ::close(fd_);
    ::unlink(QFile::encodeName(socket_).constData());
}

void RunningSimulator::accept()
{
    for (;;) {
        // One activation may stand for several waiting connections; the non-blocking listener
        // fails once the queue is empty, which ends the loop.
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        if (!sameUser(fd)) {
            ::close(fd);
            continue;
        }
        // Deletes itself when finished; the parent covers those still open at destruction.
        new Request(fd, this, [this](const QString &fareFile) {
            // After the read, so that what opening does runs on a calm loop.
            QTimer::singleShot(0, this, [this, fareFile] { open_(fareFile); });
        });
    }
}
