#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;

// The one way this program reads a file it did not write and writes a file
// the user named. Reading takes regular files only (symbolic links are
// followed), opens them without blocking, so that a FIFO or a device can
// never hold the program, and refuses a file larger than its format allows
// before reading a byte. Writing replaces the target atomically and never
// writes over anything but a regular file. Failures carry a description in
// Japanese, the program's language, never the system's English texts.
namespace safefile {

enum class Failure {
    None,
    Missing, // nothing by that name (a dangling link included)
    NotAFile, // a folder, FIFO, device or socket
    TooLarge, // more bytes than the format's limit
    Refused, // the system refused: see `error` (errno)
};

// What a failure was about, for readers that word their own messages.
struct Problem {
    Failure failure = Failure::None;
    int error = 0; // errno for Refused; otherwise 0
    unsigned fileType = 0; // st_mode & S_IFMT of what was found, for NotAFile
    qint64 limit = 0; // for TooLarge

    bool ok() const { return failure == Failure::None; }
    // Japanese, without the file name: "ファイルではありません（フォルダです）".
    QString description() const;
};

struct ReadResult {
    Problem problem;
    QByteArray bytes; // when problem.ok()

    bool ok() const { return problem.ok(); }
};

// The whole file, when it is a regular file of at most `limit` bytes.
ReadResult readFile(const QString &path, qint64 limit);

struct OpenResult {
    Problem problem;
    std::unique_ptr<QFile> file; // open for reading when problem.ok()
    qint64 size = 0; // its size when opened
};

// For readers that take only what their records call for: the file opened
// read-only after the same checks as readFile. The caller must still read
// no more than `limit` bytes (the file may grow while open).
OpenResult openFile(const QString &path, qint64 limit);

// Writes `bytes` to `path` through a new file in the same folder that takes
// the old one's place only once complete and on disk: a failure at any
// point leaves the old file as it was. A target that exists and is not a
// regular file is refused before anything is created, and so is one that is
// not writable (for root too: a file without any write permission is one
// the user made read-only). A target that is a symbolic link stays one: the
// file it points to is replaced. The new file keeps the old one's
// permissions. New files of earlier writes to the same target that a kill
// left behind are removed when they are this user's and old.
Problem writeFile(const QString &path, const QByteArray &bytes);

// The same writing for a file made in pieces (a video): open() makes the new
// file, of a random name beside the target and made exclusively; the caller
// writes through descriptor(); commit() syncs it and renames it over the
// target. Destroyed uncommitted, the new file is removed and the target
// stays as it was.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    Problem open(const QString &path);
    // Open for writing (and seeking) after a successful open(); else -1.
    int descriptor() const { return fd_; }
    Problem write(const QByteArray &bytes);
    Problem commit();
    // Removes the new file; the target is left as it was.
    void abandon();

private:
    QString target_;
    QByteArray tempName_;
    int fd_ = -1;
    bool exists_ = false;
    unsigned mode_ = 0;
    unsigned uid_ = 0;
    unsigned gid_ = 0;
};

// The Japanese description of a system error number.
QString describeError(int error);

} // namespace safefile
