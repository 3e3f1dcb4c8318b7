/*
 * Loads announcement files through TapeTable::load and compares the returned result with the
 * count, position and items the table then holds. The input is either a fixture folder or a file
 * written into a temporary folder under the name load looks for, the route followed by "tp.csv".
 * Some tests load twice into one table, because what remains of the first load is part of what
 * they check. Items are numbered from 1, and a successful load puts the position at 0.
 */
#include "core/operation/RouteRules.h"
#include "core/tape/TapeTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFixtures = QStringLiteral(MICHIKAZE_FIXTURES "/tape/");

// False also when fewer bytes were written than given, so that a test stops at its set-up and not
// at a puzzling load result.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The sound flag repeats the item number, so that an item can be told by its flag too: lines(2)
// gives "item1,0,1" and "item2,0,2", each ended by CR LF.
QByteArray lines(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += "item" + QByteArray::number(i) + ",0," + QByteArray::number(i) + "\r\n";
    return bytes;
}

} // namespace

// Loading a route's announcement file into the tape table.
class TestTapeTable : public QObject {
    Q_OBJECT
private slots:
    // Files stated byte by byte (code page 932) and what the table holds.
    void loadsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("texts");
        // One link flag and one sound flag per text, at the same index: loadsBytes walks all three
        // lists by the length of texts, so a row with fewer flags would be read past its end.
        QTest::addColumn<QList<int>>("links");
        QTest::addColumn<QList<int>>("sounds");
        // 次は市役所前です in CP932.
        const QByteArray tsugiwa("\x8E\x9F\x82\xCD\x8E\x73\x96\xF0\x8F\x8A\x91\x4F\x82\xC5\x82\xB7");
        const QString tsugiwaText = QString::fromUtf8("次は市役所前です");
        QTest::newRow("CR LF, quoted")
            << QByteArray("\"" + tsugiwa + "\",1,2\r\n\"B\",0,0\r\n") << QStringList { tsugiwaText, "B" }
            << QList<int> { 1, 0 } << QList<int> { 2, 0 };
        // The last line ends with the file and still counts as an item.
        QTest::newRow("LF only, last line unterminated")
            << QByteArray("A,0,1\nB,1,0") << QStringList { "A", "B" } << QList<int> { 0, 1 }
            << QList<int> { 1, 0 };
        // A lone CR ends a line, and the one at the end adds no third item.
        QTest::newRow("CR only") << QByteArray("A,0,1\rB,1,3\r") << QStringList { "A", "B" }
                                 << QList<int> { 0, 1 } << QList<int> { 1, 3 };
        // 表 (0x95 0x5C) and ソ (0x83 0x5C) end in the byte of "\"; 、 (0x81
        // 0x41) in "A": none of them may split or escape anything.
        QTest::newRow("trail bytes that look like ASCII")
            << QByteArray("\"\x95\x5C\x83\x5C\x81\x41x\",0,1\r\n")
            << QStringList { QString::fromUtf8("表ソ、x") } << QList<int> { 0 } << QList<int> { 1 };
        // Each of these bytes is a whole character, so six bytes give six characters; the voicing
        // mark stays a character of its own.
        QTest::newRow("half-width kana")
            << QByteArray("\xBC\xDE\xAE\xB3\xBC\xAC,0,0\r\n") << QStringList { QString::fromUtf8("ｼﾞｮｳｼｬ") }
            << QList<int> { 0 } << QList<int> { 0 };
    }
    void loadsBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, links);
        QFETCH(QList<int>, sounds);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("12tp.csv"), bytes));
        TapeTable table;
        const TapeLoadResult result = table.load(dir.path() + "/", "12");
        QVERIFY2(result.ok(), qPrintable(result.describe()));
        QCOMPARE(result.describe(), QString());
        QCOMPARE(table.GetTapeCount(), int(texts.size()));
        QCOMPARE(table.GetTapePos(), 0);
        for (int i = 0; i < texts.size(); ++i) {
            // There is no item outside the table, so this stops the test before the next line
            // would follow a null pointer.
            QVERIFY(table.item(i + 1));
            QCOMPARE(table.item(i + 1)->Text, texts[i]);
            QCOMPARE(int(table.GetTapeLinkFlag(i + 1)), links[i]);
            QCOMPARE(int(table.GetTapeSoundFlag(i + 1)), sounds[i]);
        }
    }

    void threeItemFixture()
    {
        TapeTable table;
        QVERIFY(table.load(kFixtures + "three/", "12").ok());
        QCOMPARE(table.GetTapeCount(), 3);
        QCOMPARE(table.GetTapePos(), 0);
        QCOMPARE(
            table.item(1)->Text, QString::fromUtf8("ご乗車ありがとうございます。このバスは、駅前行きです"));
        QCOMPARE(table.item(2)->Text, QString::fromUtf8("次は市役所前です"));
        QCOMPARE(table.item(3)->Text, QString::fromUtf8("次は終点です"));
        QCOMPARE(int(table.GetTapeSoundFlag(1)), 1);
        QCOMPARE(int(table.GetTapeLinkFlag(2)), 1);
        QCOMPARE(int(table.GetTapeSoundFlag(3)), 3);
        // Outside 1..count the flags read 0 and there is no item.
        QCOMPARE(int(table.GetTapeSoundFlag(4)), 0);
        QCOMPARE(int(table.GetTapeLinkFlag(0)), 0);
        QCOMPARE(int(table.GetTapeLinkFlag(-1)), 0);
        QVERIFY(!table.item(0));
        QVERIFY(!table.item(4));
    }

    // The name is matched without regard to case, and the folder may end in
    // either separator.
    void findsFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("firstText");
        QTest::newRow("12tp.csv") << kFixtures + "three/"
                                  << "12"
                                  << QString::fromUtf8(
                                         "ご乗車ありがとうございます。このバスは、駅前行きです");
        QTest::newRow("305Tp.csv as 305tp.csv") << kFixtures + "case/"
                                                << "305" << QString::fromUtf8("次は中央公園です");
        // Here load has to add the separator between folder and file name itself.
        QTest::newRow("folder without separator") << kFixtures + "case"
                                                  << "305" << QString::fromUtf8("次は中央公園です");
        // On Linux a backslash is an ordinary character in a file name, so load has to recognise
        // it as a separator; passed on as it is, it would name another file.
        QTest::newRow("folder ending in backslash") << kFixtures + "case\\"
                                                    << "305" << QString::fromUtf8("次は中央公園です");
    }
    void findsFile()
    {
        QFETCH(QString, folder);
        QFETCH(QString, route);
        QFETCH(QString, firstText);
        TapeTable table;
        QVERIFY(table.load(folder, route).ok());
        QCOMPARE(table.item(1)->Text, firstText);
    }

    void exactSpellingWinsOverOtherCase()
    {
        QTemporaryDir dir;
        // The two names are two files only where the file system tells case apart. Elsewhere the
        // second write replaces the first, and the test passes without showing which name wins.
        QVERIFY(writeFile(dir.filePath("12TP.CSV"), "upper,0,0\r\n"));
        QVERIFY(writeFile(dir.filePath("12tp.csv"), "exact,0,0\r\n"));
        TapeTable table;
        QVERIFY(table.load(dir.path() + "/", "12").ok());
        QCOMPARE(table.item(1)->Text, QStringLiteral("exact"));
    }

    void routeEnteredWithZerosReadsPlainName()
    {
        TapeTable table;
        // The load finds the three items of 12tp.csv only if routeFileName turns "00012" into
        // "12".
        QVERIFY(table.load(kFixtures + "three/", route::routeFileName(QStringLiteral("00012"))).ok());
        QCOMPARE(table.GetTapeCount(), 3);
    }

    void emptyFolderReadsCurrentFolder()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("7tp.csv"), "here,0,0\r\n"));
        // The current folder belongs to the whole process, so it is kept here to be put back for
        // the tests that follow.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        TapeTable table;
        // Kept in a variable and checked later: a failing QVERIFY returns at once, which would
        // leave the process in a folder that is about to be deleted.
        const bool ok = table.load(QString(), "7").ok();
        QDir::setCurrent(previous);
        QVERIFY(ok);
        QCOMPARE(table.item(1)->Text, QStringLiteral("here"));
    }

    void shorterFileReplacesLonger()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("1tp.csv"), lines(10)));
        QVERIFY(writeFile(dir.filePath("2tp.csv"), lines(4)));
        TapeTable table;
        QVERIFY(table.load(dir.path() + "/", "1").ok());
        QCOMPARE(table.GetTapeCount(), 10);
        // Beyond the four items of the next file, so a position carried over would point at
        // nothing; the load has to set it back to 0.
        table.setTapePos(7);
        QVERIFY(table.load(dir.path() + "/", "2").ok());
        QCOMPARE(table.GetTapeCount(), 4);
        QCOMPARE(table.GetTapePos(), 0);
        QCOMPARE(table.item(4)->Text, QStringLiteral("item4"));
        // The first file had an item 5 with sound flag 5, so anything left of it would show here.
        QVERIFY(!table.item(5));
        QCOMPARE(int(table.GetTapeSoundFlag(5)), 0);
    }

    // How the table is left by a failed load, and what the tooltip says.
    void failedLoad_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pos");
        // The line of the refused record, counted from 1, or 0 when no line is to blame.
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("describes");
        // A missing file empties the table but leaves the position at the 5 that failedLoad sets.
        QTest::newRow("missing file") << kFixtures + "three/"
                                      << "99" << int(TapeLoadResult::Status::NotFound) << 0 << 5 << 0
                                      << QString::fromUtf8("放送用データ 99tp.csv が見つかりません");
        // Record 2 is refused, yet the count is 3: it does not stop at the bad record. The
        // position does, and moves from 5 to 2.
        QTest::newRow("flag no number") << kFixtures + "badflag/"
                                        << "12" << int(TapeLoadResult::Status::BadRecord) << 3 << 2 << 2
                                        << QString::fromUtf8("12tp.csv の 2 行目");
        QTest::newRow("two fields") << kFixtures + "fields/"
                                    << "12" << int(TapeLoadResult::Status::BadRecord) << 3 << 3 << 3
                                    << QString::fromUtf8("12tp.csv の 3 行目");
    }
    void failedLoad()
    {
        QFETCH(QString, folder);
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(int, count);
        QFETCH(int, pos);
        QFETCH(int, line);
        QFETCH(QString, describes);
        TapeTable table;
        QVERIFY(table.load(kFixtures + "three/", "12").ok());
        // Neither 0 nor the line of a bad record, so that a position left alone differs from one
        // the load has set. It may lie past the three items loaded.
        table.setTapePos(5);
        const TapeLoadResult result = table.load(folder, route);
        QVERIFY(!result.ok());
        QCOMPARE(int(result.status), status);
        QCOMPARE(result.line, line);
        QCOMPARE(table.GetTapeCount(), count);
        QCOMPARE(table.GetTapePos(), pos);
        QVERIFY2(result.describe().contains(describes), qPrintable(result.describe()));
        // The records before the bad one are stored, the bad one stays empty.
        if (line > 0) {
            // In the table loaded first this was the text of item 2, so finding it in item 1 shows
            // that the new file was read.
            QCOMPARE(table.item(1)->Text, QString::fromUtf8("次は市役所前です"));
            // Items 2 and 3 both had a text after the first load; an empty one shows that the old
            // record was cleared, not left standing.
            QCOMPARE(table.item(line)->Text, QString());
            QCOMPARE(int(table.GetTapeSoundFlag(line)), 0);
        }
    }

    void emptyFileLoadsNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        QTest::newRow("no bytes") << QByteArray() << int(TapeLoadResult::Status::Empty) << 0;
        // A blank line is a line, and holds no record.
        QTest::newRow("one blank line") << QByteArray("\r\n") << int(TapeLoadResult::Status::BadRecord) << 1;
        QTest::newRow("blank line at the end")
            << QByteArray("A,0,0\r\n\r\n") << int(TapeLoadResult::Status::BadRecord) << 2;
    }
    void emptyFileLoadsNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(int, count);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("3tp.csv"), bytes));
        TapeTable table;
        const TapeLoadResult result = table.load(dir.path() + "/", "3");
        QCOMPARE(int(result.status), status);
        QCOMPARE(table.GetTapeCount(), count);
        QVERIFY(!result.describe().isEmpty());
    }

    void folderOfThatNameIsNoFile()
    {
        QTemporaryDir dir;
        // A folder of that name is no file to read.
        QVERIFY(QDir(dir.path()).mkdir("4tp.csv"));
        TapeTable table;
        const TapeLoadResult result = table.load(dir.path() + "/", "4");
        QCOMPARE(int(result.status), int(TapeLoadResult::Status::NotFound));
        QCOMPARE(table.GetTapeCount(), 0);
    }

    // Only a regular file within the size limit is read; anything else
    // fails at once, as an unreadable file does, or is not found at all.
    void specialFilesAreNotRead_data()
    {
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("describes");
        // Opening a fifo to read normally waits for a writer, and none comes here: a load that
        // tried would hang the test.
        QTest::newRow("fifo") << "fifo" << QString();
        // /dev/zero never ends, so reading it to the end would not return.
        QTest::newRow("link to /dev/zero") << "zero" << QString();
        QTest::newRow("link loop") << "loop" << QString();
        QTest::newRow("larger than 1 MB") << "large" << QString::fromUtf8("ファイルが大きすぎます");
    }
    void specialFilesAreNotRead()
    {
        QFETCH(QString, make);
        QFETCH(QString, describes);
        QTemporaryDir dir;
        // mkfifo and symlink take the name as bytes, in the encoding the system uses for file
        // names.
        const QByteArray path = QFile::encodeName(dir.filePath("8tp.csv"));
        if (make == "fifo") {
            QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        } else if (make == "zero") {
            QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        } else if (make == "loop") {
            // The link points to itself, so resolving it never arrives at a file.
            QCOMPARE(::symlink(path.constData(), path.constData()), 0);
        } else {
            // 7 bytes a line, 200000 times: 1400000 bytes of good records, so that the size alone
            // can be the reason for refusing them.
            QVERIFY(writeFile(dir.filePath("8tp.csv"), QByteArray("A,0,0\r\n").repeated(200000)));
            // Guards the row itself: should the limit be raised past this size, the test fails
            // here and not in the load.
            QVERIFY(QFileInfo(dir.filePath("8tp.csv")).size() > tape::kMaxFileBytes);
        }
        TapeTable table;
        const TapeLoadResult result = table.load(dir.path() + "/", "8");
        QVERIFY(!result.ok());
        QCOMPARE(table.GetTapeCount(), 0);
        QVERIFY2(result.describe().contains(describes), qPrintable(result.describe()));
    }

    void largestFileLoads()
    {
        QTemporaryDir dir;
        const QByteArray line("A,0,0\r\n");
        // The division rounds down, so the file holds as many whole lines as fit and never exceeds
        // the limit: with a limit of 100 bytes it would be 14 lines, 98 bytes. The name hides the
        // helper lines() in this test.
        const int lines = int(tape::kMaxFileBytes / line.size());
        QVERIFY(writeFile(dir.filePath("8tp.csv"), line.repeated(lines)));
        TapeTable table;
        QVERIFY(table.load(dir.path() + "/", "8").ok());
        QCOMPARE(table.GetTapeCount(), lines);
    }
};

// Runs the tests without an application object. The .moc file is included below because the
// Q_OBJECT class is declared in this source file, not in a header.
QTEST_APPLESS_MAIN(TestTapeTable)
#include "tst_tapetable.moc"
