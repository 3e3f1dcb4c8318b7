/*
 * Runs safefile::readFile, openFile and writeFile against real files, folders, FIFOs, links and
 * device nodes made on disk, and checks the failure kind, the Japanese description and what is
 * left in the folder. QtTest calls init() before each test and each data row, so the bodies start
 * from an empty folder and build paths by appending to d_. The helpers make and inspect entries
 * through Qt or system calls, so safefile is not used to check itself. Where a test has a _data()
 * partner, the row's `make` word picks what is built before the call.
 */
#include "core/files/SafeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using safefile::Failure;

namespace {

// A failed check in here returns from put() only: the test is marked as failed, but the calling
// body goes on. The file is closed, and so flushed, when `file` leaves scope.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened distinct from an empty one in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What stands at `path`, without following a link.
mode_t typeAt(const QString &path)
{
    struct stat st { };
    // S_IFMT drops the permission bits, so the result compares directly with S_IFLNK and the like.
    // 0 is none of the file types and stands for nothing found.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool makeLink(const QString &target, const QString &link)
{
    // symlink() stores the target as written and does not check it. A relative target counts from
    // the link's own folder, and one that does not exist is accepted, which the loop and dangling
    // cases need.
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace

class TestSafeFile : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh folder per test: several check that nothing else appeared.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        d_ = dir_->path() + QLatin1Char('/');
    }

    void readsRegularFileWithinLimit()
    {
        put(d_ + "a", "12345");
        // The limit is inclusive: five bytes pass at 5. At 4 the read fails with no partial bytes,
        // and the description quotes the limit, not the file's size.
        const auto exact = safefile::readFile(d_ + "a", 5);
        QVERIFY(exact.ok());
        QCOMPARE(exact.bytes, QByteArray("12345"));
        const auto over = safefile::readFile(d_ + "a", 4);
        QCOMPARE(over.problem.failure, Failure::TooLarge);
        QVERIFY(over.bytes.isEmpty());
        QCOMPARE(over.problem.description(), QStringLiteral("ファイルが大きすぎます（4 バイトまで）"));
    }

    void refusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("make");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("description");
        QTest::newRow("missing") << "missing" << int(Failure::Missing) << "ファイルが見つかりません";
        QTest::newRow("folder on the way is a file")
            << "notdir" << int(Failure::Missing) << "ファイルが見つかりません";
        QTest::newRow("folder") << "dir" << int(Failure::NotAFile)
                                << "ファイルではありません（フォルダです）";
        QTest::newRow("fifo") << "fifo" << int(Failure::NotAFile)
                              << "ファイルではありません（名前付きパイプです）";
        // /dev/zero never reaches an end, so the type has to be judged on what the link leads to,
        // before reading.
        QTest::newRow("link to /dev/zero")
            << "zero" << int(Failure::NotAFile) << "ファイルではありません（デバイスです）";
        QTest::newRow("link loop") << "loop" << int(Failure::Refused)
                                   << "シンボリックリンクが循環しているか、多すぎます";
        QTest::newRow("dangling link") << "dangling" << int(Failure::Missing) << "ファイルが見つかりません";
    }

    void refusesWhatIsNotAFile()
    {
        QFETCH(QString, make);
        QFETCH(int, failure);
        QFETCH(QString, description);
        // The "missing" row matches no branch below, so nothing is made at x.
        QString path = d_ + "x";
        if (make == "notdir") {
            put(d_ + "f", "x");
            // Since f is a regular file, the system answers ENOTDIR here rather than ENOENT; both
            // have to come out as Missing.
            path = d_ + "f/x";
        } else if (make == "dir") {
            QVERIFY(QDir().mkdir(path));
        } else if (make == "fifo") {
            QVERIFY(makeFifo(path));
        } else if (make == "zero") {
            QVERIFY(makeLink("/dev/zero", path));
        } else if (make == "loop") {
            // x points to y before y exists, then y points back to x, so following either never
            // ends.
            QVERIFY(makeLink(d_ + "y", path));
            QVERIFY(makeLink(path, d_ + "y"));
        } else if (make == "dangling") {
            QVERIFY(makeLink(d_ + "nowhere", path));
        }
        // A FIFO with no writer would block a plain open for ever.
        const auto read = safefile::readFile(path, 1 << 20);
        QCOMPARE(int(read.problem.failure), failure);
        QCOMPARE(read.problem.description(), description);
        // openFile has to refuse the same things for the same reasons, and hands back no file when
        // it does.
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
        // The size is known before anything is read, and the file comes back open at its start:
        // two of the three bytes read as "ab".
        QCOMPARE(opened.size, 3);
        QCOMPARE(opened.file->read(2), QByteArray("ab"));
    }

    void unreadableIsDescribedInJapanese()
    {
        if (::geteuid() == 0)
            QSKIP("root reads any file; the program-level table test covers this as another user");
        put(d_ + "secret", "x");
        // Only the owner's write bit is left, so opening for reading fails even for the owner.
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
        // 0640 differs from the 0644 that a new file gets under the common umask 022, so a
        // replacement that lost the old mode would show below.
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        QVERIFY(safefile::writeFile(d_ + "new", "two").ok());
        QCOMPARE(contents(d_ + "new"), QByteArray("two"));
        struct stat st { };
        QCOMPARE(::stat(name.constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        // No temporary file is left behind.
        QCOMPARE(QDir(d_).entryList(QDir::Files | QDir::Hidden), QStringList { "new" });
    }

    void writeKeepsLinkALink()
    {
        QVERIFY(QDir().mkdir(d_ + "sub"));
        put(d_ + "sub/real", "old");
        QVERIFY(makeLink("sub/real", d_ + "link"));
        QVERIFY(makeLink("link", d_ + "link2"));
        // The chain is link2, link, sub/real: the write has to land at its far end and leave both
        // links in place.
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
        // QDir::System is needed to list FIFOs, device nodes and broken links. Comparing the
        // listing before and after shows that a refused write neither removes the target nor
        // leaves a temporary file.
        const QStringList before = QDir(d_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        const mode_t type = typeAt(path);
        const safefile::Problem problem = safefile::writeFile(path, "data");
        QVERIFY(!problem.ok());
        QVERIFY(!problem.description().isEmpty());
        QCOMPARE(typeAt(path), type);
        QCOMPARE(QDir(d_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    }

    void writeIntoMissingFolderFails()
    {
        const safefile::Problem problem = safefile::writeFile(d_ + "no/such", "x");
        // A missing parent folder counts as Refused when writing, unlike the Missing that reading
        // gives; the errno value is kept and decides the description.
        QCOMPARE(problem.failure, Failure::Refused);
        QCOMPARE(problem.error, ENOENT);
        QCOMPARE(problem.description(), QStringLiteral("ファイルまたはフォルダが見つかりません"));
    }

private:
    // Owns the folder on disk: replacing or destroying this object deletes the folder and its
    // contents.
    std::unique_ptr<QTemporaryDir> dir_;
    QString d_;
};

// Guiless gives the tests a QCoreApplication, so they run without a display.
QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safe_file.moc"
