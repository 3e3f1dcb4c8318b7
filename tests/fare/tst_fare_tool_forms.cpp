// The fare tool on the files people make: other encodings, short rows, the
// chart form, check, and the chart pictures.
#include "support/FileBytes.h"
#include "support/Hy3Bytes.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using testhy3::int16;
using testhy3::stop;
using testsupport::readAll;
using Run = testsupport::ProgramRun;

namespace {

// The macro must expand to a string literal, since the preprocessor joins it to the program name
// by placing the two side by side.
const QString kTool = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze-fare");
const QString kSamples = QStringLiteral(MICHIKAZE_SAMPLES_DIR);

// Runs the fare tool itself, so callers pass only its arguments with the subcommand first. The PDF
// test goes to runProgram directly because it starts pdftotext instead.
Run run(const QStringList &args)
{
    return testsupport::runProgram(kTool, args, 30000);
}

// The names and fares a chart of `hy3` must show, read back with dump.
struct Contents {
    // One entry per dumped stop, in file order and with repeats kept, so the size is the number of
    // stops.
    QStringList names;
    // Distinct positive fares as text, in the order they first appear; 0 and negative values are
    // left out because the chart is not searched for them.
    QStringList fares;
};

// Uses the tool's own stop form as the reference for its drawings. Both lists stay empty when dump
// prints nothing, and a loop over them would then check nothing, so the PDF test first compares
// the number of names.
Contents contentsOf(const QString &hy3)
{
    Contents c;
    const Run dump = run({ "dump", hy3 });
    for (const QByteArray &line : dump.out.split('\n')) {
        // The newline that ends the last row leaves an empty piece after the split.
        if (line.isEmpty())
            continue;
        // Field 0 is the name, field 1 the ticket number and field 2 the fare of ticket 1, so
        // fares start at index 2. The plain split relies on names without commas or quotes.
        const QList<QByteArray> fields = line.split(',');
        c.names << QString::fromUtf8(fields.at(0));
        // Column 150 holds the demo's step sounds, no fares.
        for (int k = 2; k < fields.size() - 1; ++k)
            if (fields.at(k).toInt() > 0 && !c.fares.contains(fields.at(k)))
                c.fares << QString::fromUtf8(fields.at(k));
    }
    return c;
}

// The texts of an SVG file in document order; empty when it does not parse.
QStringList svgTexts(const QString &path)
{
    // A file that cannot be opened gives the same empty list as one that does not parse.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QStringList texts;
    // atEnd() also turns true after a parse error, so malformed input ends the loop.
    // readElementText() moves on to the closing tag and by default raises an error on a child
    // element, so each text element has to hold plain text.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText().trimmed();
    }
    // Texts collected before an error are dropped, so a half-written drawing cannot pass for a
    // whole one.
    return xml.hasError() ? QStringList() : texts;
}

} // namespace

// Runs the built fare tool as a separate process and judges it by exit code, output streams and
// the files it leaves. Tests that write files do so in a QTemporaryDir of their own, which is
// deleted on return, so they do not depend on each other. The exit codes expected are 0 for
// success, 1 for input that is refused and 2 for an output type the tool does not draw. Rows with
// "--chart" put the triangular form through the same checks as the stop form.
class TestFareToolForms : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this first and skips the remaining tests if it fails, so a missing program is
    // reported once, with its path.
    void initTestCase() { QVERIFY2(QFile::exists(kTool), qPrintable(kTool)); }

    // Each row spells the same two stops, tickets 1 and 2 with a fare of 180 for ticket 1 at the
    // second. That lets the test compare all of them with one expected file, so a new row must
    // describe these stops too.
    void buildsWhatSpreadsheetsSave_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("options");
        // 市役所前 / 表町 in code page 932 with CR LF, as Japanese Excel saves.
        QTest::newRow("cp932, short rows")
            << QByteArray("\x8E\x73\x96\xF0\x8F\x8A\x91\x4F,1\r\n\x95\x5C\x92\xAC,2,180\r\n")
            << QStringList {};
        // The empty cells after the data must neither be refused nor add anything: the expected
        // record has no fare but the 180.
        QTest::newRow("utf-8 with BOM, padded rows")
            << QByteArray("\xEF\xBB\xBF市役所前,1,,,,\n表町,2,180,,,\n") << QStringList {};
        // The ticket cells are empty here, yet the expected records carry tickets 1 and 2: in the
        // chart form a stop without a number gets its position in the route.
        QTest::newRow("chart in cp932")
            << QByteArray("\x8E\x73\x96\xF0\x8F\x8A\x91\x4F,\r\n\x95\x5C\x92\xAC,,180\r\n")
            << QStringList { "--chart" };
        QTest::newRow("chart in utf-8") << QByteArray("市役所前\n表町,2,180\n") << QStringList { "--chart" };
        // Excel's "text (tab-separated)".
        QTest::newRow("tab-separated, cp932")
            << QByteArray("\x8E\x73\x96\xF0\x8F\x8A\x91\x4F\t1\r\n\x95\x5C\x92\xAC\t2\t180\r\n")
            << QStringList {};
        QTest::newRow("tab-separated, padded")
            << QByteArray("市役所前\t1\t\t\n表町\t2\t180\t\t\n") << QStringList {};
        QTest::newRow("tab-separated chart")
            << QByteArray("市役所前\t\r\n表町\t\t180\r\n") << QStringList { "--chart" };
        // Rows of empty cells, as spreadsheet programs write for formatted
        // rows, above, between and below the data.
        QTest::newRow("rows of empty cells")
            << QByteArray(",,,,\n市役所前,1\n,,,,\n表町,2,180\n,,,\n , ,\r\n") << QStringList {};
        // Blank rows must not count as stops in a chart either, or 表町 would become stop 3 instead
        // of stop 2.
        QTest::newRow("rows of empty cells, chart")
            << QByteArray("市役所前,1\n,,,,\n表町,2,180\n,,\n,,,,\n") << QStringList { "--chart" };
        QTest::newRow("rows of empty cells, tab-separated")
            << QByteArray("市役所前\t1\n\t\t\t\n表町\t2\t180\n\t\t\n") << QStringList {};
    }
    void buildsWhatSpreadsheetsSave()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, options);
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("in.csv"), csv));
        // The options go between the subcommand and the input path, so an empty list gives a plain
        // "build in.csv -o 1.hy3".
        const Run r = run(QStringList { "build" } + options
            + QStringList { dir.filePath("in.csv"), "-o", dir.filePath("1.hy3") });
        QCOMPARE(r.exitCode, 0);
        // A clean build prints nothing to stderr, so a mere notice about the encoding or the
        // padding would fail here.
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        // The file is the record count followed by the records. Names are stored as code page 932
        // bytes whatever the encoding of the CSV, so the UTF-8 rows must arrive at the same bytes.
        const QByteArray expected = int16(2) + stop("\x8E\x73\x96\xF0\x8F\x8A\x91\x4F", 1)
            + stop("\x95\x5C\x92\xAC", 2, { { 1, 180 } });
        // Hex keeps a mismatch readable, as the records are binary.
        QCOMPARE(readAll(dir.filePath("1.hy3")).toHex(), expected.toHex());
    }

    void demoChartsComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("12") << QStringLiteral("12");
        QTest::newRow("305") << QStringLiteral("305");
    }
    // Builds a route from its chart and dumps it as a chart again, then compares the stop forms of
    // the built file and the demo file.
    void demoChartsComeBackUnchanged()
    {
        QFETCH(QString, route);
        QTemporaryDir dir;
        const QString chart = kSamples + "/charts/" + route + ".csv";
        const QString hy3 = dir.filePath(route + ".hy3");
        QCOMPARE(run({ "build", "--chart", chart, "-o", hy3 }).exitCode, 0);
        const Run dump = run({ "dump", "--chart", hy3 });
        QCOMPARE(dump.exitCode, 0);
        QVERIFY2(dump.err.isEmpty(), dump.err.constData());
        // Compared byte for byte, so the sample charts must keep the exact encoding, line ends and
        // cell layout that dump writes.
        QCOMPARE(dump.out, readAll(chart));
        // The chart holds the demo route's fares, its step sounds aside.
        const Run stops = run({ "dump", hy3 });
        const Run demo = run({ "dump", kSamples + "/" + route + ".hy3" });
        QList<QByteArray> a = stops.out.split('\n');
        QList<QByteArray> b = demo.out.split('\n');
        // Has to come before the loop, which indexes both lists by the size of the first.
        QCOMPARE(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i)
            QCOMPARE(a.at(i).left(a.at(i).lastIndexOf(',')), b.at(i).left(b.at(i).lastIndexOf(',')));
    }

    // Falling back still counts as success: stdout carries exactly the plain stop form, and the
    // reason goes to stderr so that it does not mix with the CSV.
    void dumpChartFallsBackToTheStopForm()
    {
        const QString demo = kSamples + "/12.hy3";
        const Run chart = run({ "dump", "--chart", demo });
        QCOMPARE(chart.exitCode, 0);
        QCOMPARE(chart.out, run({ "dump", demo }).out);
        QVERIFY2(
            chart.err.contains("stop 3 has 2 in column 150, which no earlier stop's ticket number names; the "
                               "chart cannot hold it, so the stop form follows"),
            chart.err.constData());
    }

    // The error column holds a fragment that stderr must contain. Most of them name the line and
    // column, so changing an input row can shift the expected position.
    void badInputWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("error");
        // The garbage is the same on every run. Because 7919 is odd, each run of 256 bytes holds
        // every byte value once, including 0xFF, which starts no character in either encoding.
        QByteArray garbage;
        for (int i = 0; i < 4096; ++i)
            garbage += char((i * 7919 + 13) % 256);
        QTest::newRow("binary garbage")
            << garbage << QStringList {} << QByteArray("is neither UTF-8 nor code page 932");
        QTest::newRow("binary garbage, chart")
            << garbage << QStringList { "--chart" } << QByteArray("is neither UTF-8 nor code page 932");
        QByteArray many;
        for (int i = 0; i < 302; ++i)
            many += "S,0\n";
        QTest::newRow("302 stops") << many << QStringList {} << QByteArray("line 302: more than 301 stops");
        QTest::newRow("302 stops, chart")
            << many << QStringList { "--chart" } << QByteArray("line 302: more than 301 stops");
        QTest::newRow("tab in a name")
            << QByteArray("A,1\nB\tC,2,180\n") << QStringList {}
            << QByteArray("line 2, column 1: character 2 is a control character (U+0009)");
        QTest::newRow("tab in a name, chart")
            << QByteArray("A,1\nB\tC,2,180\n") << QStringList { "--chart" }
            << QByteArray("line 2, column 1: character 2 is a control character (U+0009)");
        // Row r gives 30 - r fares but has only r - 1 earlier stops. Row 15 has 15 fares for 14
        // stops and row 16 has 14 for 15, so rows 1 to 15 have too many, the 15 in the message.
        QByteArray upper;
        for (int r = 1; r <= 30; ++r) {
            upper += "S" + QByteArray::number(r) + "," + QByteArray::number(r);
            for (int j = r + 1; j <= 30; ++j)
                upper += ",180";
            upper += "\n";
        }
        QTest::newRow("upper triangle, chart")
            << upper << QStringList { "--chart" }
            << QByteArray(
                   "in.csv: line 1: fares seem to be in the upper triangle: rows are boarding stops? (15 "
                   "rows give more fares than earlier stops)");
        QTest::newRow("fare of 40000") << QByteArray("A,1,40000\n") << QStringList {}
                                       << QByteArray("line 1, column 3: 40000 is outside -32768..32767");
        QTest::newRow("fare of 40000, chart")
            << QByteArray("A,1\nB,2,40000\n") << QStringList { "--chart" }
            << QByteArray("line 2, column 3: 40000 is outside -32768..32767");
        // "A,1" and 498 more cells make 500 fields. The stop form takes a name, a ticket number
        // and 150 fares, 152 fields, so the first surplus one is column 153. In a chart stop 1 may
        // have no fares, so column 3 is already too many.
        QByteArray wide = "A,1";
        for (int i = 0; i < 498; ++i)
            wide += ",1";
        QTest::newRow("500 fields") << wide + "\n"
                                    << QStringList {} << QByteArray("line 1, column 153: 500 fields");
        QTest::newRow("500 fields, chart")
            << wide + "\n"
            << QStringList { "--chart" } << QByteArray("line 1, column 3: stop 1 has 0 earlier stops");
        const QByteArray tenMegabytes = "A,1\n" + QByteArray(10 << 20, '7') + "\n";
        QTest::newRow("10 MB line")
            << tenMegabytes << QStringList {}
            << QByteArray("line 2: 10485760 characters; a line of a fare CSV has at most 300000");
        QTest::newRow("10 MB line, chart")
            << tenMegabytes << QStringList { "--chart" } << QByteArray("line 2: 10485760 characters");
    }
    void badInputWritesNothing()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, error);
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("in.csv"), csv));
        const Run r = run(QStringList { "build" } + options
            + QStringList { dir.filePath("in.csv"), "-o", dir.filePath("1.hy3") });
        // An exit code means something only if the process ended by itself, so this is checked
        // first.
        QVERIFY(r.finished && !r.crashed);
        QCOMPARE(r.exitCode, 1);
        // Only the start of stderr is printed on failure, which keeps the log short if the tool
        // echoes a huge input.
        QVERIFY2(r.err.contains(error), r.err.left(2000).constData());
        QVERIFY(r.err.contains("nothing written"));
        // Not even a partial or empty output file may remain after a refusal.
        QVERIFY(!QFile::exists(dir.filePath("1.hy3")));
    }

    // Separates findings that only warn (exit code 0) from those that make the file unusable (exit
    // code 1).
    void checkExitsOneOnlyForWhatTheSimulatorRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("says");
        QTest::newRow("duplicate tickets warn")
            << int16(2) + stop("A", 1) + stop("B", 1, { { 1, 180 } }) << 0
            << QByteArray("warning  duplicate ticket numbers (1): ticket 1 at stops 1,2");
        // The count in the header matches the records that follow, so the number of stops is the
        // only thing wrong.
        QByteArray many = int16(302);
        for (int i = 0; i < 302; ++i)
            many += stop("S", 0);
        QTest::newRow("302 stops") << many << 1 << QByteArray("error    302 stops");
        // The header still promises two records, but the last 10 bytes are gone, so the data ends
        // inside the second.
        QTest::newRow("cut short") << (int16(2) + stop("A", 1) + stop("B", 2)).chopped(10) << 1
                                   << QByteArray("error    the file ends inside record 2 of 2");
        QTest::newRow("negative count")
            << int16(-1) << 1 << QByteArray("error    record count -1 is negative");
    }
    void checkExitsOneOnlyForWhatTheSimulatorRefuses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, says);
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("8.hy3"), bytes));
        const Run r = run({ "check", dir.filePath("8.hy3") });
        QCOMPARE(r.exitCode, exitCode);
        // check reports its findings on stdout, unlike build, whose errors the tests look for on
        // stderr.
        QVERIFY2(r.out.contains(says), r.out.constData());
    }

    void checkOfTheDemoRoute()
    {
        const Run r = run({ "check", kSamples + "/12.hy3" });
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!r.out.contains("warning"));
        QVERIFY(r.out.contains("24 stops"));
        // The name has 13 full-width characters of two bytes each in code page 932, hence 26
        // bytes; the 24 before it is the stop's number.
        QVERIFY(r.out.contains("longest name: 24 市民病院東口バスターミナル, 26 bytes, scrolls"));
    }

    // Reads the PDF back as text, so the names and fares must be in it as extractable characters
    // and not only as outlines or an image.
    void chartPdfHoldsEveryNameAndFare()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("12.pdf");
        const Run r = run({ "chart", kSamples + "/12.hy3", "-o", pdf });
        QCOMPARE(r.exitCode, 0);
        // In drawing order, so that each vertical name comes out whole.
        const Run text = testsupport::runProgram("pdftotext", { "-raw", pdf, "-" });
        QCOMPARE(text.exitCode, 0);
        const QString all = QString::fromUtf8(text.out);
        // A vertical name is extracted with line breaks between its characters, so names are
        // searched for in the text with all white space removed.
        QString joined = all;
        joined.remove(QRegularExpression("\\s"));
        const Contents c = contentsOf(kSamples + "/12.hy3");
        // Also makes sure that the loops below have something to check.
        QCOMPARE(c.names.size(), 24);
        QVERIFY(joined.contains(QStringLiteral("系統12")));
        for (const QString &name : c.names)
            QVERIFY2(joined.contains(name), qPrintable(name));
        // Fares are matched as whole words; in the joined text 180 would also be found inside 1180
        // or across two neighbouring cells.
        const QStringList words = all.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        for (const QString &fare : c.fares)
            QVERIFY2(words.contains(fare), qPrintable(fare));
    }

    void chartSvgHoldsEveryNameAndFare()
    {
        QTemporaryDir dir;
        const QString svg = dir.filePath("305.svg");
        QCOMPARE(run({ "chart", kSamples + "/305.hy3", "-o", svg }).exitCode, 0);
        const QStringList texts = svgTexts(svg);
        QVERIFY(!texts.isEmpty());
        // A name may be spread over several text elements, so names are searched for in the joined
        // text, while each fare must be the full content of one element.
        const QString joined = texts.join(QString());
        const Contents c = contentsOf(kSamples + "/305.hy3");
        for (const QString &name : c.names)
            QVERIFY2(joined.contains(name), qPrintable(name));
        for (const QString &fare : c.fares)
            QVERIFY2(texts.contains(fare), qPrintable(fare));
    }

    void chartPngAndWrongTargets()
    {
        QTemporaryDir dir;
        QCOMPARE(run({ "chart", kSamples + "/12.hy3", "-o", dir.filePath("12.png") }).exitCode, 0);
        // A PNG file starts with these bytes, so this shows the format follows the file name's
        // ending and not just that some file was written.
        QVERIFY(readAll(dir.filePath("12.png")).startsWith("\x89PNG"));
        QCOMPARE(run({ "chart", kSamples + "/12.hy3", "-o", dir.filePath("12.gif") }).exitCode, 2);
        QVERIFY(testsupport::writeFile(dir.filePath("bad.hy3"), int16(-1)));
        QCOMPARE(run({ "chart", dir.filePath("bad.hy3"), "-o", dir.filePath("bad.pdf") }).exitCode, 1);
        // Neither the unsupported ending nor the unreadable input may leave a file. The PNG is not
        // in the filter because it is meant to exist.
        QCOMPARE(QDir(dir.path()).entryList({ "*.gif", "*.pdf" }, QDir::Files), QStringList());
    }

    void chartOfAFileTheTriangleCannotHold()
    {
        // Fare(3) with no stop issuing ticket 3: drawn by ticket number.
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(
            dir.filePath("4.hy3"), int16(2) + stop("A", 1) + stop("B", 2, { { 1, 180 }, { 3, 250 } })));
        // The file is still drawn and the exit code stays 0. The change of layout is announced
        // twice, on stderr and in Japanese inside the drawing, so someone who sees only the
        // picture knows as well.
        const Run r = run({ "chart", dir.filePath("4.hy3"), "-o", dir.filePath("4.svg") });
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.contains("drawn by ticket number"));
        const QStringList texts = svgTexts(dir.filePath("4.svg"));
        QVERIFY(texts.contains("250"));
        QVERIFY(texts.join(QString()).contains(QStringLiteral("整理券番号ごとに表示しています")));
    }
};

// Sets up a QCoreApplication without the GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestFareToolForms)
#include "tst_fare_tool_forms.moc"
