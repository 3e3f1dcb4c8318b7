/*
 * Exercises reading, opening and replacing files on a real file system, and compares both the
 * reported failure and what is left on disk. Each test gets an empty temporary folder, builds the
 * case in it with small POSIX helpers (pipes, links, modes, aged timestamps), calls one safefile
 * function, and then inspects the folder again. Rows of the data functions carry a keyword that
 * the test turns into a file system object. Because folder listings are compared in full, anything
 * extra a test creates must be part of its expected listing.
 */
#include "core/files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using safefile::Failure;

namespace {

// Creates the file or truncates an existing one. The bytes are on disk once the local QFile is
// destroyed at return. A failed check here marks the test as failed but leaves only this helper,
// so the calling test still runs on.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The marker text keeps a file that is missing or can't be opened apart from an empty one, which
// gives an empty array.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What stands at `path`, without following a link.
mode_t typeAt(const QString &path)
{
    // Returns 0 when lstat fails. No file type has that value, so callers can compare with 0 to
    // ask whether the name is gone. A dangling link still counts as present.
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// The target is stored as written and needn't exist, which is what lets tests build loops and
// dangling links. A relative target is resolved from the folder that holds the link, not from the
// working directory.
bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace

// Qt Test runs init() before every test function and again before each data row, so no row sees
// files from another and the order of the tests doesn't matter.
class TestSafeFile : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh folder per test: several check that nothing else appeared.
        dir_ = std::make_unique<QTemporaryDir>();
        // Assigning the new folder destroys the previous QTemporaryDir, which deletes its folder
        // and contents. Paths kept from an earlier test are dead from here on.
        QVERIFY(dir_->isValid());
        d_ = dir_->path() + QLatin1Char('/');
    }

    // The limit is inclusive: five bytes pass with a limit of 5. With a limit of 4 the read must
    // fail as a whole and give no bytes, rather than the first four.
    void readsRegularFileWithinLimit()
    {
        put(d_ + "a", "12345");
        const auto exact = safefile::readFile(d_ + "a", 5);
        QVERIFY(exact.ok());
        QCOMPARE(exact.bytes, QByteArray("12345"));
        const auto over = safefile::readFile(d_ + "a", 4);
        QCOMPARE(over.problem.failure, Failure::TooLarge);
        QVERIFY(over.bytes.isEmpty());
        QCOMPARE(over.problem.description(), QStringLiteral("ファイルが大きすぎます（4 バイトまで）"));
    }

    // The first column names the object to build and the other two the expected outcome. The
    // description is compared word for word, so a change to a user-visible message has to be made
    // here too.
    void refusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("make");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("description");
        QTest::newRow("missing") << "missing" << int(Failure::Missing) << "ファイルが見つかりません";
        // Here the path runs through a regular file, f/x, for which the system reports ENOTDIR
        // instead of ENOENT. Both are expected to come out as Missing.
        QTest::newRow("folder on the way is a file")
            << "notdir" << int(Failure::Missing) << "ファイルが見つかりません";
        QTest::newRow("folder") << "dir" << int(Failure::NotAFile)
                                << "ファイルではありません（フォルダです）";
        QTest::newRow("fifo") << "fifo" << int(Failure::NotAFile)
                              << "ファイルではありません（名前付きパイプです）";
        // The device never reaches an end of file, so the check has to look at what the link leads
        // to before any reading starts.
        QTest::newRow("link to /dev/zero")
            << "zero" << int(Failure::NotAFile) << "ファイルではありません（デバイスです）";
        QTest::newRow("link loop") << "loop" << int(Failure::Refused)
                                   << "シンボリックリンクが循環しているか、多すぎます";
        QTest::newRow("dangling link") << "dangling" << int(Failure::Missing) << "ファイルが見つかりません";
    }

    // The row "missing" matches none of the branches, so its path simply stays absent. Both
    // readFile and openFile must give the same failure for the same object.
    void refusesWhatIsNotAFile()
    {
        QFETCH(QString, make);
        QFETCH(int, failure);
        QFETCH(QString, description);
        QString path = d_ + "x";
        if (make == "notdir") {
            put(d_ + "f", "x");
            path = d_ + "f/x";
        } else if (make == "dir") {
            QVERIFY(QDir().mkdir(path));
        } else if (make == "fifo") {
            QVERIFY(makeFifo(path));
        } else if (make == "zero") {
            QVERIFY(makeLink("/dev/zero", path));
        } else if (make == "loop") {
            // The two links point at each other, x to y and y to x. The first one dangles until
            // the second is made, which symlink allows.
            QVERIFY(makeLink(d_ + "y", path));
            QVERIFY(makeLink(path, d_ + "y"));
        } else if (make == "dangling") {
            QVERIFY(makeLink(d_ + "nowhere", path));
        }
        // A FIFO with no writer would block a plain open for ever.
        const auto read = safefile::readFile(path, 1 << 20);
        QCOMPARE(int(read.problem.failure), failure);
        QCOMPARE(read.problem.description(), description);
        const auto opened = safefile::openFile(path, 1 << 20);
        QCOMPARE(int(opened.problem.failure), failure);
        QVERIFY(!opened.file);
    }

    void followsLinkToRegularFile()
    {
        put(d_ + "real", "abc");
        QVERIFY(makeLink("real", d_ + "link"));
        const auto read = safefile::readFile(d_ + "link", 10);
        QVERIFY(read.ok());
        QCOMPARE(read.bytes, QByteArray("abc"));
        const auto opened = safefile::openFile(d_ + "link", 10);
        QVERIFY(opened.problem.ok());
        // The size is that of the file, 3, not the limit of 10. The next line also shows that the
        // file is handed over positioned at its first byte.
        QCOMPARE(opened.size, 3);
        QCOMPARE(opened.file->read(2), QByteArray("ab"));
    }

    void unreadableIsDescribedInJapanese()
    {
        if (::geteuid() == 0)
            QSKIP("root reads any file; the program-level table test covers this as another user");
        put(d_ + "secret", "x");
        // Leaves the owner with write permission only, so opening for reading is denied although
        // the file exists and is a regular one.
        QFile::setPermissions(d_ + "secret", QFileDevice::WriteOwner);
        const auto read = safefile::readFile(d_ + "secret", 10);
        QCOMPARE(read.problem.failure, Failure::Refused);
        QCOMPARE(read.problem.description(), QStringLiteral("アクセスが拒否されました"));
    }

    void writeCreatesAndReplaces()
    {
        QVERIFY(safefile::writeFile(d_ + "new", "one").ok());
        QCOMPARE(contents(d_ + "new"), QByteArray("one"));
        const QByteArray name = QFile::encodeName(d_ + "new");
        // Sets a mode that a newly made file would not normally get, so that a replacement which
        // forgot to carry the old mode over would show in the check below.
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        QVERIFY(safefile::writeFile(d_ + "new", "two").ok());
        QCOMPARE(contents(d_ + "new"), QByteArray("two"));
        struct stat st { };
        QCOMPARE(::stat(name.constData(), &st), 0);
        // The mask drops the file type bits from st_mode and keeps the permission, set-id and
        // sticky bits.
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        // No temporary file is left behind.
        QCOMPARE(QDir(d_).entryList(QDir::Files | QDir::Hidden), QStringList { "new" });
    }

    void writeKeepsLinkALink()
    {
        QVERIFY(QDir().mkdir(d_ + "sub"));
        put(d_ + "sub/real", "old");
        QVERIFY(makeLink("sub/real", d_ + "link"));
        // Makes a chain, link2 to link to sub/real. The write must go through both links and
        // replace the file in the subfolder, with neither link turned into a regular file.
        QVERIFY(makeLink("link", d_ + "link2"));
        QVERIFY(safefile::writeFile(d_ + "link2", "new").ok());
        QCOMPARE(typeAt(d_ + "link"), mode_t(S_IFLNK));
        QCOMPARE(typeAt(d_ + "link2"), mode_t(S_IFLNK));
        QCOMPARE(contents(d_ + "sub/real"), QByteArray("new"));
        // A link to nothing yet gets its file made where it points.
        QVERIFY(makeLink("sub/later", d_ + "pending"));
        QVERIFY(safefile::writeFile(d_ + "pending", "made").ok());
        QCOMPARE(typeAt(d_ + "pending"), mode_t(S_IFLNK));
        QCOMPARE(contents(d_ + "sub/later"), QByteArray("made"));
    }

    void writeRefusesSpecialTargets_data()
    {
        QTest::addColumn<QString>("make");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("folder") << "dir";
        QTest::newRow("link to fifo") << "linkfifo";
        QTest::newRow("device node") << "device";
        QTest::newRow("link loop") << "loop";
    }

    // Only refusal with some description is required, not a particular failure. What matters is
    // that the object keeps its type and that the folder listing is the same before and after.
    void writeRefusesSpecialTargets()
    {
        QFETCH(QString, make);
        const QString path = d_ + "target";
        if (make == "fifo") {
            QVERIFY(makeFifo(path));
        } else if (make == "dir") {
            QVERIFY(QDir().mkdir(path));
        } else if (make == "linkfifo") {
            QVERIFY(makeFifo(d_ + "fifo"));
            QVERIFY(makeLink("fifo", path));
        } else if (make == "device") {
            // A node of our own, like /dev/full, that the test may safely lose.
            if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
                QSKIP("making a device node needs root");
        } else if (make == "loop") {
            QVERIFY(makeLink(d_ + "other", path));
            QVERIFY(makeLink(path, d_ + "other"));
        }
        // The Hidden flag shows names that begin with a dot, as temporary files do. The System
        // flag is needed for pipes, device nodes and links that lead nowhere, which Qt otherwise
        // leaves out.
        const QStringList before = QDir(d_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        const mode_t type = typeAt(path);
        const safefile::Problem problem = safefile::writeFile(path, "data");
        QVERIFY(!problem.ok());
        QVERIFY(!problem.description().isEmpty());
        QCOMPARE(typeAt(path), type);
        QCOMPARE(QDir(d_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    }

    // A file the user made read-only stays as it is, also for root, and
    // also behind a link.
    void writeRefusesReadOnlyTargets_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<bool>("refused");
        QTest::newRow("0444") << 0444 << false << true;
        QTest::newRow("0400") << 0400 << false << true;
        QTest::newRow("0444 behind a link") << 0444 << true << true;
        QTest::newRow("0644") << 0644 << false << false;
        QTest::newRow("0600 behind a link") << 0600 << true << false;
    }
    // Replacing a file by rename needs write permission on the folder, not on the file, and root
    // passes permission checks anyway. The file's own mode therefore has to be looked at for the
    // refusing rows to hold.
    void writeRefusesReadOnlyTargets()
    {
        QFETCH(int, mode);
        QFETCH(bool, throughLink);
        QFETCH(bool, refused);
        put(d_ + "file", "old");
        const QByteArray name = QFile::encodeName(d_ + "file");
        QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
        if (throughLink)
            QVERIFY(makeLink("file", d_ + "link"));
        const QStringList before = QDir(d_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        const safefile::Problem problem = safefile::writeFile(d_ + (throughLink ? "link" : "file"), "new");
        QCOMPARE(!problem.ok(), refused);
        QCOMPARE(contents(d_ + "file"), refused ? QByteArray("old") : QByteArray("new"));
        struct stat st { };
        QCOMPARE(::stat(name.constData(), &st), 0);
        // Holds for both outcomes: a refused file keeps its mode, and a replaced one takes over
        // the mode of the file it replaces, also when written through the link.
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(QDir(d_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
        if (refused) {
            QCOMPARE(problem.error, EACCES);
            QCOMPARE(problem.description(), QStringLiteral("アクセスが拒否されました"));
        }
    }

    // New files a kill left behind go at the next write of the same target
    // when they are old; a fresh one may be another write under way, and
    // what merely looks like one, or is no regular file, stays.
    void writeRemovesOldLeftovers_data()
    {
        // The target written is always "out", so the names to be removed begin with ".out.". The
        // ages are an hour and ten seconds; the exact limit between old and fresh is not pinned
        // down by these rows.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, link, folder
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("removed");
        QTest::newRow("old temporary file") << ".out.0a1b2c3d.tmp"
                                            << "file" << 3600 << true;
        QTest::newRow("old video part") << ".out.part"
                                        << "file" << 3600 << true;
        QTest::newRow("fresh temporary file") << ".out.0a1b2c3d.tmp"
                                              << "file" << 10 << false;
        QTest::newRow("another target's") << ".other.0a1b2c3d.tmp"
                                          << "file" << 3600 << false;
        // The middle part "backup" isn't eight hexadecimal digits like 0a1b2c3d, so the file could
        // be the user's own and must stay despite its age.
        QTest::newRow("not our pattern") << ".out.backup.tmp"
                                         << "file" << 3600 << false;
        QTest::newRow("link in the pattern") << ".out.0a1b2c3d.tmp"
                                             << "link" << 3600 << false;
        QTest::newRow("folder in the pattern") << ".out.part"
                                               << "folder" << 3600 << false;
    }
    void writeRemovesOldLeftovers()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, ageSeconds);
        QFETCH(bool, removed);
        const QString path = d_ + name;
        put(d_ + "victim", "keep");
        if (kind == "file")
            put(path, "half");
        else if (kind == "link")
            QVERIFY(makeLink("victim", path));
        else
            QVERIFY(QDir().mkdir(path));
        // The two entries are access and modification time. They are set after the object is made,
        // since creating it stamps it with the current time.
        const struct timespec times[2]
            = { { time(nullptr) - ageSeconds, 0 }, { time(nullptr) - ageSeconds, 0 } };
        // Without AT_SYMLINK_NOFOLLOW the link row would age the victim and leave the link itself
        // fresh, so it would stay for the wrong reason.
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        QVERIFY(safefile::writeFile(d_ + "out", "new").ok());
        QCOMPARE(contents(d_ + "out"), QByteArray("new"));
        QCOMPARE(typeAt(path) == 0, removed);
        QCOMPARE(contents(d_ + "victim"), QByteArray("keep"));
    }

    // A sequence of frames in one folder: each frame's own old leftovers go
    // at its write, also for frames written after the folder was looked at,
    // and for names with dots of their own.
    void leftoversOfASequence()
    {
        const struct timespec old[2] = { { time(nullptr) - 3600, 0 }, { time(nullptr) - 3600, 0 } };
        const QStringList frames { "f.0001.png", "f.0002.png", "f.0003.png" };
        for (const QString &frame : frames) {
            // For the first frame this gives ".f.0001.png.0a1b2c3d.tmp". The target's name has
            // dots too, so it can't be found by cutting at the first one.
            const QString leftover = d_ + "." + frame + ".0a1b2c3d.tmp";
            put(leftover, "half");
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), old, 0), 0);
        }
        for (int i = 0; i < frames.size(); ++i) {
            QVERIFY(safefile::writeFile(d_ + frames[i], "frame").ok());
            // After write i, leftovers 0 to i are gone and the later ones remain. With i = 1,
            // those of frames 0001 and 0002 are gone while that of 0003 is still there.
            for (int j = 0; j < frames.size(); ++j)
                QCOMPARE(typeAt(d_ + "." + frames[j] + ".0a1b2c3d.tmp") == 0, j <= i);
        }
    }

    // A file written in pieces: the target changes only at commit, and an
    // uncommitted file leaves nothing behind.
    void atomicFileInPieces_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("abandoned") << false;
    }
    void atomicFileInPieces()
    {
        QFETCH(bool, commit);
        put(d_ + "real", "old");
        QVERIFY(makeLink("real", d_ + "video"));
        {
            // The inner block ends the file's life before the final checks, so in the abandoned
            // row its destructor has to do the cleaning up.
            safefile::AtomicFile file;
            QVERIFY(file.open(d_ + "video").ok());
            QVERIFY(file.descriptor() >= 0);
            QVERIFY(file.write("one ").ok());
            // Moves the offset through the raw descriptor, and the next write must follow it.
            // "ONE" then covers the first three bytes of "one " and the space stays, which gives
            // "ONE ".
            QCOMPARE(::lseek(file.descriptor(), 0, SEEK_SET), off_t(0));
            QVERIFY(file.write("ONE").ok());
            QCOMPARE(contents(d_ + "real"), QByteArray("old"));
            // The three entries are real, video and the new file still being written. The target
            // itself must keep its old bytes at this point.
            QCOMPARE(QDir(d_).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
            if (commit)
                QVERIFY(file.commit().ok());
        }
        QCOMPARE(typeAt(d_ + "video"), mode_t(S_IFLNK));
        QCOMPARE(contents(d_ + "real"), commit ? QByteArray("ONE ") : QByteArray("old"));
        QCOMPARE(
            QDir(d_).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({ "real", "video" }));
    }

    // A name with a NUL in it is refused whole, never taken up to the NUL.
    void nulInNameIsRefused()
    {
        put(d_ + "file", "old");
        // The length of 9 counts "file", the NUL and ".png"; without it the conversion would stop
        // at the NUL. A name cut there would be the existing "file", whose contents the test
        // checks afterwards.
        const QString name = d_ + QString::fromUtf16(u"file\0.png", 9);
        const safefile::ReadResult read = safefile::readFile(name, 100);
        QCOMPARE(read.problem.failure, Failure::Refused);
        QCOMPARE(read.problem.description(), QStringLiteral("ファイル名が正しくありません"));
        QVERIFY(!safefile::writeFile(name, "new").ok());
        QCOMPARE(contents(d_ + "file"), QByteArray("old"));
        QCOMPARE(QDir(d_).entryList(QDir::Files | QDir::Hidden), QStringList { "file" });
    }

    void writeIntoMissingFolderFails()
    {
        // The same ENOENT that reading reports as Missing is Refused for a write, since a missing
        // target is normal there and the obstacle is the folder.
        const safefile::Problem problem = safefile::writeFile(d_ + "no/such", "x");
        QCOMPARE(problem.failure, Failure::Refused);
        QCOMPARE(problem.error, ENOENT);
        QCOMPARE(problem.description(), QStringLiteral("ファイルまたはフォルダが見つかりません"));
    }

private:
    // Owns the current test's folder; the last one is removed when the test object is destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
    // Path of that folder with a trailing slash, so tests form a path by appending a name.
    QString d_;
};

// Runs with a QCoreApplication and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safe_file.moc"
