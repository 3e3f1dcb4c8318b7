/*
 * Saves and loads settings in temporary folders and checks the bytes on disk, the records and the
 * error codes that come back. Records go through settingsstore::save into a binary file, with a
 * JSON side file for texts its encoding cannot hold, and settingsstore::load joins the two again.
 * A save that fails must leave the old file byte for byte as it was and nothing new beside it.
 * Conditions such as a size limit or a read-only folder are held by guard objects, whose scope
 * ends before the results are checked.
 */
#include "RecordsDump.h"
#include "SampleSettings.h"
#include "core/settings/ExactTextFile.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so compare against
// bytes that are not empty when the file has to exist.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed check returns from this helper only: the calling test is marked as failed but runs on.
// The file is closed on return, so the bytes are written out before the caller goes on.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Limits the size of files this process writes, as a full disk would, for
// as long as it lives. Going past it fails the write instead of killing us.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Ignored before the limit drops, so that no write can meet the low limit while the signal
        // would still end the process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit changes. The hard limit stays, which lets the destructor raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The reverse of the constructor's order: the limit goes back up before the signal gets
        // its old handling.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_ {};
    void (*previous_)(int) = nullptr;
};

// Makes a folder read-only for whoever runs the test: its permission bits
// stop an ordinary user, the immutable flag stops root as well. Undone on
// destruction so the folder can be removed.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path)
        : path_(path)
    {
        // The execute bit stays so that files inside can still be reached by name; only adding and
        // removing entries is refused. The bits have to change before the flag is set, since an
        // immutable folder refuses a change of permissions.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        setImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        // The flag has to go first, or restoring the write permission would fail and the temporary
        // folder could not be removed.
        setImmutable(false);
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Whether the folder really refuses new files here.
    bool holds() const
    {
        // Tries it out rather than trusting the constructor, whose steps may fail without a word.
        // A probe that does get created is removed, so it does not show up in later listings.
        QFile probe(path_ + "/probe");
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    void setImmutable(bool on)
    {
        // A failure here or in the calls below is passed over, because many file systems lack the
        // flag and ordinary users may not set it. The caller finds out through holds().
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        // The current flags are read first so that only the immutable bit changes and the folder's
        // others survive.
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    QString path_;
};

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void saveThenLoad()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("michikaze.in4");
        QVERIFY(settingsstore::save(path, sampleRecords()).ok());
        // Compared as spaced hex so that a mismatch prints as readable bytes.
        QCOMPARE(contents(path).toHex(' '), sampleBytes().toHex(' '));
        const settingsstore::Loaded loaded = settingsstore::load(path);
        QCOMPARE(loaded.status, settingsstore::Loaded::Ok);
        QCOMPARE(dump(loaded.records), dump(sampleRecords()));
        // Every text in the sample fits the binary encoding, so no side file may appear.
        QVERIFY(!QFile::exists(exacttextfile::pathFor(path)));
    }

    void noFileIsSilent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("first start") << "absent.in4";
        // The system reports this differently from a missing name, as a path part that is not a
        // folder, yet it has to count as missing too.
        QTest::newRow("a folder part that is a file") << "plain/absent.in4";
        QTest::newRow("no name at all") << "";
    }
    void noFileIsSilent()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        put(dir.filePath("plain"), "x");
        // An empty name is passed on as it is, because joining it to the folder would name the
        // folder itself, which fails instead of being missing.
        const settingsstore::Loaded loaded = settingsstore::load(name.isEmpty() ? name : dir.filePath(name));
        QCOMPARE(loaded.status, settingsstore::Loaded::Missing);
    }

    void unreadableOrDamagedFileFails_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::newRow("a folder in its place") << true << QByteArray() << 75;
        // A file cut off after 300 bytes and one with no bytes at all give the same code, so an
        // empty file is damaged, not missing.
        QTest::newRow("truncated") << false << sampleBytes().left(300) << 62;
        QTest::newRow("empty") << false << QByteArray() << 62;
    }
    void unreadableOrDamagedFileFails()
    {
        QFETCH(bool, folder);
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        if (folder)
            QVERIFY(QDir(dir.path()).mkdir("m.in4"));
        else
            put(path, bytes);
        const settingsstore::Loaded loaded = settingsstore::load(path);
        QCOMPARE(loaded.status, settingsstore::Loaded::Failed);
        QCOMPARE(loaded.error.code, code);
        // A failed load hands back default records, not the part read before the damage.
        QCOMPARE(dump(loaded.records), dump(SettingsRecords {}));
    }

    void saveReplacesALongerFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        // Longer than the new contents, so writing over it in place would leave a tail of z bytes
        // and fail the comparison.
        put(path, QByteArray(5000, 'z'));
        QVERIFY(settingsstore::save(path, sampleRecords({ true })).ok());
        QCOMPARE(contents(path), sampleBytes({ true }));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "m.in4" });
    }

    // The new file cannot be put beside the old one: its temporary name is
    // longer than a file name may be, whoever runs the test.
    void failedSaveKeepsTheOldFile_nameTooLong()
    {
        QTemporaryDir dir;
        // The name has 250 + 4 = 254 characters, one below the usual Linux limit of 255. The file
        // itself can be made, but a temporary name two or more characters longer cannot.
        const QString path = dir.filePath(QString(250, 'm') + ".in4");
        const QByteArray old = sampleBytes();
        put(path, old);
        const auto result = settingsstore::save(path, sampleRecords({ true }));
        QVERIFY(!result);
        QCOMPARE(result.error().code, 75);
        QCOMPARE(contents(path), old);
        // Hidden files are counted as well, since a temporary file left behind might start with a
        // dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void failedSaveKeepsTheOldFile_readOnlyFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("ro"));
        const QString path = dir.filePath("ro/m.in4");
        const QByteArray old = sampleBytes();
        put(path, old);
        // Declared outside the block so that it outlives the guard. The folder is writable again
        // before the checks, and also when the skip leaves the function early.
        Result<void, SettingsError> result;
        {
            ReadOnlyFolder readOnly(dir.filePath("ro"));
            if (!readOnly.holds())
                QSKIP("this file system cannot make a folder read-only for this user");
            result = settingsstore::save(path, sampleRecords({ true }));
        }
        QVERIFY(!result);
        QCOMPARE(result.error().code, 70);
        QCOMPARE(contents(path), old);
        QCOMPARE(QDir(dir.filePath("ro")).entryList(QDir::Files | QDir::Hidden), QStringList { "m.in4" });
    }

    // Writing stops partway, as on a full disk.
    void failedSaveKeepsTheOldFile_writeFails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        // Old and new records differ in the sample's option, so finding the old bytes afterwards
        // proves that the save did not get through.
        const QByteArray old = sampleBytes({ true });
        put(path, old);
        Result<void, SettingsError> result;
        {
            // Applies to every file the process writes, a test log included, so the block ends
            // before any check can print.
            FileSizeLimit limit(100);
            result = settingsstore::save(path, sampleRecords());
        }
        QVERIFY(!result);
        // Either code is accepted. The message shows the actual one, which a bare check of the
        // condition would not.
        QVERIFY2(result.error().code == 57 || result.error().code == 61,
            qPrintable(QString::number(result.error().code)));
        QCOMPARE(contents(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "m.in4" });
    }

    void saveWhereNoFolderIs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("missing folder") << "gone/m.in4" << 76;
        QTest::newRow("folder part is a file") << "plain/m.in4" << 76;
        // Gives the same code as loading from a folder does, while the two rows above fail
        // earlier, for want of a folder to write in.
        QTest::newRow("a folder in the file's place") << "sub" << 75;
    }
    void saveWhereNoFolderIs()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QTemporaryDir dir;
        put(dir.filePath("plain"), "x");
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const auto result = settingsstore::save(dir.filePath(name), sampleRecords());
        QVERIFY(!result);
        QCOMPARE(result.error().code, code);
        // Whatever stood in the way must still be there: the plain file with its byte, and the
        // folder as a folder.
        QCOMPARE(contents(dir.filePath("plain")), QByteArray("x"));
        QVERIFY(QFileInfo(dir.filePath("sub")).isDir());
    }

    void exactTextsSurviveInTheSideFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        SettingsRecords records = sampleRecords();
        // The é has no place in the binary file's encoding, but the two kanji do, so one text
        // covers both the lossy and the exact case.
        records.folders.fareFolder = QString("/home/zoé/運賃");
        QVERIFY(settingsstore::save(path, records).ok());

        const QByteArray in4 = contents(path);
        // The text's length in bytes, low byte first: ten for "/home/zo?/" and two for each kanji
        // make 14, or 0x0e. The text follows at offset 2.
        QCOMPARE(in4.mid(0, 2), QByteArray("\x0e\x00", 2));
        QCOMPARE(in4.mid(2, 14), QByteArray("/home/zo?/\x89\x5e\x92\xc0"));
        const QJsonObject side = QJsonDocument::fromJson(contents(path + ".utf8")).object();
        // Only the text that lost a character gets an entry; the sample's other texts are left
        // out.
        QCOMPARE(side.keys(), QStringList { "Text2(0)" });
        QCOMPARE(side["Text2(0)"].toString(), QString("/home/zoé/運賃"));

        const settingsstore::Loaded loaded = settingsstore::load(path);
        QCOMPARE(loaded.status, settingsstore::Loaded::Ok);
        QCOMPARE(dump(loaded.records), dump(records));
    }

    void sideFileYieldsToAnotherProgramsEdit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        SettingsRecords records;
        records.folders.fareFolder = QString("é");
        QVERIFY(settingsstore::save(path, records).ok());
        QByteArray in4 = contents(path);
        // Offset 2 is the first byte after the length of the first text. The side file still says
        // é, which would be stored as "?", so it no longer matches the binary file and has to give
        // way.
        in4[2] = 'e'; // another program wrote "e" where we wrote "?"
        put(path, in4);
        QCOMPARE(settingsstore::load(path).records.folders.fareFolder, QString("e"));
    }

    void sideFileGoesWhenNoLongerNeeded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        SettingsRecords records;
        // The snowman does not fit the encoding, so this save makes a side file. The second save
        // has only plain text and must remove it.
        records.preview.fixedDate = QString("2009/02/08 ☃");
        QVERIFY(settingsstore::save(path, records).ok());
        QVERIFY(QFile::exists(path + ".utf8"));
        records.preview.fixedDate = QString("2009/02/08");
        QVERIFY(settingsstore::save(path, records).ok());
        QVERIFY(!QFile::exists(path + ".utf8"));
    }

    void sideFileFailureDoesNotFailTheSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        // A folder with something in it can be neither written as a file nor simply deleted, so
        // the side file is sure to fail.
        QVERIFY(QDir(dir.path()).mkpath("m.in4.utf8/inside"));
        SettingsRecords records = sampleRecords();
        records.folders.tapeFolder = QString("ñ");
        QVERIFY(settingsstore::save(path, records).ok());
        // Without the side file the text comes back as stored, with "?" for the lost letter. The
        // cell checked next shows that the other records are still read.
        QCOMPARE(settingsstore::load(path).records.folders.tapeFolder, QString("?"));
        QCOMPARE(settingsstore::load(path).records.cells[23], sampleRecords().cells[23]);
    }

    void malformedSideFileIsIgnored()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        // Written directly rather than through save, so the broken side file is the only one there
        // is.
        put(path, sampleBytes());
        put(path + ".utf8", "{ not json");
        const settingsstore::Loaded loaded = settingsstore::load(path);
        QCOMPARE(loaded.status, settingsstore::Loaded::Ok);
        QCOMPARE(dump(loaded.records), dump(sampleRecords()));
    }

    // A FIFO, a device or a link loop in the settings file's place fails the
    // load at once instead of holding the start for good.
    void specialFileInItsPlaceFails_data()
    {
        QTest::addColumn<QString>("make");
        // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a
        // load that simply opened and read would hang on either.
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("link loop") << "loop";
        QTest::newRow("larger than the layout") << "large";
    }
    void specialFileInItsPlaceFails()
    {
        QFETCH(QString, make);
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        const QByteArray name = QFile::encodeName(path);
        // The loop is a link that points to itself. The large file is the sample plus
        // maximumSize() bytes, which is over the limit whatever the sample's length.
        if (make == "fifo")
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        else if (make == "zero")
            QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
        else if (make == "loop")
            QCOMPARE(::symlink(name.constData(), name.constData()), 0);
        else
            put(path, sampleBytes() + QByteArray(int(SettingsFile::maximumSize()), 'z'));
        const settingsstore::Loaded loaded = settingsstore::load(path);
        QCOMPARE(loaded.status, settingsstore::Loaded::Failed);
        QCOMPARE(loaded.error.code, 75);
    }

    void specialSideFileIsIgnored()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        SettingsRecords records = sampleRecords();
        records.folders.fareFolder = QString("é");
        QVERIFY(settingsstore::save(path, records).ok());
        // The save above made a regular side file, which has to go before a FIFO can take its
        // name.
        QVERIFY(QFile::remove(exacttextfile::pathFor(path)));
        QCOMPARE(::mkfifo(QFile::encodeName(exacttextfile::pathFor(path)).constData(), 0644), 0);
        const settingsstore::Loaded loaded = settingsstore::load(path);
        QCOMPARE(loaded.status, settingsstore::Loaded::Ok);
        QCOMPARE(loaded.records.folders.fareFolder, QString("?"));
        // Nor is it replaced or removed by a save.
        QVERIFY(settingsstore::save(path, records).ok());
        // The two saves try both ways of touching the side file: the first has a text to put
        // there, the second has none and would otherwise remove it.
        QVERIFY(settingsstore::save(path, sampleRecords()).ok());
        QVERIFY(QFileInfo(exacttextfile::pathFor(path)).exists());
        // Still there but not a regular file, so the FIFO was not replaced.
        QVERIFY(!QFileInfo(exacttextfile::pathFor(path)).isFile());
    }

    void saveRefusesASpecialFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.in4");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        const auto result = settingsstore::save(path, sampleRecords());
        QVERIFY(!result);
        QCOMPARE(result.error().code, 75);
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        // The System filter is needed for a FIFO to be listed at all. The single entry shows that
        // no temporary file was left.
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList { "m.in4" });
    }

    void savedLinksStayLinks()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("real"));
        const QString path = dir.filePath("m.in4");
        put(dir.filePath("real/m.in4"), "old");
        put(dir.filePath("real/m.in4.utf8"), "{}");
        // The target is relative to the folder the link is in, not to the current directory.
        QCOMPARE(::symlink("real/m.in4", QFile::encodeName(path).constData()), 0);
        QCOMPARE(::symlink("real/m.in4.utf8", QFile::encodeName(path + ".utf8").constData()), 0);
        SettingsRecords records = sampleRecords();
        records.folders.fareFolder = QString("é");
        QVERIFY(settingsstore::save(path, records).ok());
        QVERIFY(QFileInfo(path).isSymLink());
        QVERIFY(QFileInfo(path + ".utf8").isSymLink());
        // Loaded through the real path, not the link, so both linked files must have received the
        // new contents.
        QCOMPARE(settingsstore::load(dir.filePath("real/m.in4")).records.folders.fareFolder, QString("é"));
        // With nothing exact to keep, the linked side file is emptied, not unlinked.
        QVERIFY(settingsstore::save(path, sampleRecords()).ok());
        QVERIFY(QFileInfo(path + ".utf8").isSymLink());
        // An empty file and an empty JSON object both pass, since either one parses to an object
        // without keys.
        QCOMPARE(QJsonDocument::fromJson(contents(dir.filePath("real/m.in4.utf8"))).object(), QJsonObject());
    }
};

QTEST_APPLESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
