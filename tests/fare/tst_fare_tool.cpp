/*
 * Runs the michikaze-fare program as a child process and checks its exit code, its two output
 * streams and the files it leaves behind, for the build and dump commands and for wrong command
 * lines. twoStopsHy3 is the common reference: build must turn two_stops.csv into those bytes, and
 * dump must turn the bytes back into that CSV. The exit codes tested are 0 for success, warnings
 * included, 1 for input that cannot be read or built, and 2 for a wrong command line. Tests that
 * write files do so in a QTemporaryDir of their own.
 */
#include "support/FileBytes.h"
#include "support/Hy3Bytes.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using testhy3::int16;

namespace {

// Both macros come from the build and must expand to string literals, because the path is joined
// to them by literal concatenation.
const QString kTool = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze-fare");
const QString kFixtures = QStringLiteral(MICHIKAZE_FIXTURES "/fare");

using testsupport::readAll;
using Run = testsupport::ProgramRun;

Run run(const QStringList &args)
{
    return testsupport::runProgram(kTool, args, 30000);
}

// QVERIFY returns from the function it stands in, so this helper must return void. When the write
// fails, the failure is recorded but the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(testsupport::writeFile(path, bytes));
}

// The bytes two_stops.csv stands for, field by field.
QByteArray twoStopsHy3()
{
    // Layout: a two-byte record count, then for each record the name's length in bytes, the name,
    // the ticket number and 150 two-byte fares. The first name takes 9 bytes: two double-byte
    // characters, a comma, two more. The comma belongs to the name, so the CSV has to keep it
    // apart from its field separators.
    QByteArray b = int16(2);
    b += int16(9) + QByteArray("\x89\x77\x91\x4F,\x96\x6B\x8C\xFB") + int16(1);
    // 149 zero fares and then a 1 put that value in column 150, the last one, so a row that loses
    // its final field is noticed.
    b += QByteArray(2 * 149, '\0') + int16(1);
    // Code page 932 has a second code, FA 5C, for the character at ED 40. Comparing bytes
    // therefore also catches a build that picks the other code for the same character.
    b += int16(4) + QByteArray("\xED\x40\x8E\x9B") + int16(2) + int16(200);
    // Fare 1 is the 200 above, 22 zeros fill fares 2 to 23, the -1 is fare 24 and 126 zeros fill
    // 25 to 150.
    b += QByteArray(2 * 22, '\0') + int16(-1) + QByteArray(2 * 126, '\0');
    return b;
}

} // namespace

class TestFareTool : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before the other test functions and runs none of them if it fails, so a
    // tool that was not built gives one clear message.
    void initTestCase() { QVERIFY2(QFile::exists(kTool), qPrintable(kTool)); }

    void help()
    {
        const Run r = run({ "--help" });
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("michikaze-fare build [--chart] FILE.csv -o FILE.hy3"));
        QVERIFY(r.out.contains("michikaze-fare check FILE.hy3"));
        QVERIFY(r.out.contains("\\xNN"));
        QVERIFY(r.err.isEmpty());
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList {};
        QTest::newRow("unknown command") << QStringList { "convert", "a.csv" };
        QTest::newRow("dump without file") << QStringList { "dump" };
        QTest::newRow("dump two files") << QStringList { "dump", "a.hy3", "b.hy3" };
        QTest::newRow("dump unknown option") << QStringList { "dump", "--all" };
        QTest::newRow("build without -o") << QStringList { "build", "a.csv" };
        QTest::newRow("build without source") << QStringList { "build", "-o", "a.hy3" };
        QTest::newRow("-o without file") << QStringList { "build", "a.csv", "-o" };
        QTest::newRow("two outputs") << QStringList { "build", "a.csv", "-o", "x", "-o", "y" };
        QTest::newRow("two sources") << QStringList { "build", "a.csv", "b.csv", "-o", "x" };
        QTest::newRow("build unknown option") << QStringList { "build", "a.csv", "-o", "x", "-f" };
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        // Uses QProcess directly because the rows name relative files such as a.hy3 and x. With
        // the temporary directory as working directory, anything the tool wrote by mistake would
        // land there and show up in the final listing.
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(kTool, args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().contains("Usage:"));
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void buildWritesTheFile()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("7.hy3");
        const Run r = run({ "build", kFixtures + "/two_stops.csv", "-o", out });
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.isEmpty());
        QCOMPARE(readAll(out).toHex(), twoStopsHy3().toHex());
    }

    void dumpPrintsCsvThatBuildsTheSameBytes()
    {
        QTemporaryDir dir;
        const QString hy3 = dir.filePath("7.hy3");
        // The count says two records, so the bytes after them must be neither printed nor warned
        // about.
        writeFile(hy3, twoStopsHy3() + "bytes after the last record");
        const Run dump = run({ "dump", hy3 });
        QCOMPARE(dump.exitCode, 0);
        QVERIFY(dump.err.isEmpty());
        QCOMPARE(dump.out, readAll(kFixtures + "/two_stops.csv"));

        writeFile(dir.filePath("7.csv"), dump.out);
        const QString again = dir.filePath("again.hy3");
        // Here -o comes before the source, in buildWritesTheFile after it; both orders have to
        // work.
        QCOMPARE(run({ "build", "-o", again, dir.filePath("7.csv") }).exitCode, 0);
        QCOMPARE(readAll(again).toHex(), twoStopsHy3().toHex());
    }

    void buildErrorsWriteNothing()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("5.hy3");
        // The target exists beforehand, so the test can tell a file left alone from one that was
        // emptied or replaced.
        writeFile(out, "kept");
        const QString src = kFixtures + "/bad_stops.csv";
        const Run r = run({ "build", src, "-o", out });
        QCOMPARE(r.exitCode, 1);
        const QList<QByteArray> lines = r.err.split('\n');
        // Three faults at two lines each make six. The English texts are at indexes 0, 2 and 4,
        // each followed by its Japanese one.
        QVERIFY(lines.size() >= 6);
        const QByteArray prefix = "michikaze-fare: " + src.toUtf8() + ": ";
        QCOMPARE(
            lines.at(0), prefix + "line 2, column 1: character 4: \"é\" (U+00E9) has no code page 932 form");
        // Each fault in English, then in Japanese.
        QCOMPARE(lines.at(1),
            prefix + "2行目 1列: 停留所名の4文字目: シフトJIS（CP932）にない文字か、誤った \\ の書き方です");
        QCOMPARE(lines.at(2), prefix + "line 3, column 7: 40000 is outside -32768..32767");
        QCOMPARE(lines.at(4), prefix + "line 5, column 4: \"x\" is not a whole number");
        QCOMPARE(readAll(out), QByteArray("kept"));
        // The listing must show the old target alone, so no partly written or temporary file may
        // remain beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "5.hy3" });
    }

    void buildOfMissingSourceFails()
    {
        QTemporaryDir dir;
        const Run r = run({ "build", dir.filePath("none.csv"), "-o", dir.filePath("x.hy3") });
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains("none.csv"));
        QVERIFY(!QFile::exists(dir.filePath("x.hy3")));
    }

    void buildOfNoStopsWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("blank lines only") << QByteArray("\n\r\n\n");
        QTest::newRow("byte order mark only") << QByteArray("\xEF\xBB\xBF");
    }
    void buildOfNoStopsWritesNothing()
    {
        // None of these inputs holds a stop. The tool must fail instead of writing a file whose
        // record count is 0.
        QFETCH(QByteArray, csv);
        QTemporaryDir dir;
        writeFile(dir.filePath("0.csv"), csv);
        const QString out = dir.filePath("0.hy3");
        const Run r = run({ "build", dir.filePath("0.csv"), "-o", out });
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("0.csv: no stops"), r.err.constData());
        QVERIFY(!QFile::exists(out));
    }

    void dumpWarnings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QByteArray>("warning");

        // Each record here takes 306 bytes: 2 for the length, 2 for a name such as S1, 2 for the
        // ticket number and 300 for the fares. Keeping 2 + 306 + 100 bytes thus ends 100 bytes
        // into record 2. The expected line count stays 3, because dump prints a row for each
        // declared record, complete or not.
        const QByteArray three = testhy3::file(3, 3);
        QTest::newRow("ends inside record 2")
            << three.left(2 + 306 + 100) << 3 << QByteArray("file ends inside record 2 of 3; 1 complete");
        QTest::newRow("ends before record 3")
            << three.left(2 + 2 * 306) << 3 << QByteArray("file ends before record 3 of 3; 2 complete");
        QTest::newRow("empty file") << QByteArray() << 0 << QByteArray("file ends inside its record count");
        QTest::newRow("no records") << int16(0) << 0 << QByteArray("record count is 0");
        QTest::newRow("negative count")
            << int16(-32768) + three.mid(2) << 0 << QByteArray("record count is -32768");
        QTest::newRow("more than the table")
            << testhy3::file(302, 302) << 302 << QByteArray("302 stops; the simulator takes at most 301");
    }
    void dumpWarnings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        QFETCH(QByteArray, warning);
        QTemporaryDir dir;
        const QString path = dir.filePath("9.hy3");
        writeFile(path, bytes);
        const Run r = run({ "dump", path });
        // Damage in the contents is only a warning: dump still exits with 0 and prints what it
        // could read.
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out.count('\n'), lines);
        QVERIFY2(r.err.contains(path.toUtf8() + ": " + warning), r.err.constData());
    }

    void dumpOfMissingFileFails()
    {
        QTemporaryDir dir;
        const Run r = run({ "dump", dir.filePath("404.hy3") });
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("404.hy3"));
        // A directory exists but is no file to read, and must fail like a missing one.
        QCOMPARE(run({ "dump", dir.path() }).exitCode, 1);
    }

    void survivesScrambledFiles()
    {
        QTemporaryDir dir;
        // The fixed seed gives the same 25 files in each run, so a failing round can be repeated.
        QRandomGenerator random(7);
        const QByteArray whole = testhy3::file(4, 4);
        for (int round = 0; round < 25; ++round) {
            // The upper bound of bounded is exclusive; the + 1 lets the whole file occur as well
            // as the empty one. Up to four bytes are then overwritten, which may hit the count or
            // a name length.
            QByteArray bytes = whole.left(int(random.bounded(whole.size() + 1)));
            for (int f = 0; f < 4 && !bytes.isEmpty(); ++f)
                bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
            const QString path = dir.filePath(QStringLiteral("%1.hy3").arg(round));
            writeFile(path, bytes);
            const Run r = run({ "dump", path });
            QVERIFY(r.finished && !r.crashed);
            QCOMPARE(r.exitCode, 0);
        }
    }
};

// QProcess needs an application object, but nothing here needs a GUI, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestFareTool)
#include "tst_fare_tool.moc"
