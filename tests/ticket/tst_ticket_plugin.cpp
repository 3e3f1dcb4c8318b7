/*
 * Checks how ticket plug-ins are read, refused and described in words, and how their templates are
 * filled in. Small JSON documents built by minimal go straight to parseTicketPlugin, while the
 * file tests pass a path to the ticketlib functions, which return 0 on failure. Refusals and
 * template cases are table rows, each shown to the reader or to TicketTemplate by a short test
 * function. Nothing is drawn, so no GUI is needed.
 */
#include "core/ticket/TicketLibrary.h"
#include "core/ticket/TicketPlugin.h"
#include "core/ticket/TicketTemplate.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

const QString kSamples = QStringLiteral(MICHIKAZE_TICKET_SAMPLES);

// `info` replaces the members inside the info object. `rest` goes after that object and must bring
// its own leading comma, as in ", \"notes\": 5".
QByteArray minimal(
    const QByteArray &info = "\"PrevWidth\": 100, \"PrevHeight\": 50", const QByteArray &rest = "")
{
    return "{\"format\": \"michikaze-ticket\", \"version\": 1, \"info\": {" + info + "}" + rest + "}";
}

} // namespace

// Lets QTest hold a PlgInfo in a data column and fetch it again by type.
Q_DECLARE_METATYPE(PlgInfo)

class TestTicketPlugin : public QObject {
    Q_OBJECT
private slots:
    void propertyLines_data()
    {
        QTest::addColumn<PlgInfo>("info");
        QTest::addColumn<QStringList>("lines");
        PlgInfo plain;
        plain.CanDate = 1;
        plain.CanTime = 1;
        plain.CanRouteNo = 1;
        plain.CanStopName = 1;
        // Six lines are always there; the four with the bar code's count, mode and ranges appear
        // only when CanBarcode is 1, which makes ten in the next row.
        QTest::newRow("everything but the bar code: six lines") << plain
                                                                << QStringList {
                                                                       "日付の印字 ---> 可能",
                                                                       "時刻の印字 ---> 可能",
                                                                       "系統番号の印字 ---> 可能",
                                                                       "停名の印字 ---> 可能",
                                                                       "バーコード印字 ---> 不可",
                                                                       "社名切り替え:---> 不可",
                                                                   };
        PlgInfo barcode;
        barcode.CanBarcode = 1;
        barcode.BarcodeCount = 2;
        barcode.RouteMax = 999;
        // Mode 1 is shown as 連番式; the row below has mode 2 and gets the other wording.
        barcode.BarcodeMode = 1;
        barcode.StopFrom = 1;
        barcode.StopTo = 99;
        // The company line says 可能 for this count of 3, and 不可 for 0 or a negative count.
        barcode.CorpCount = 3;
        QTest::newRow("a bar code: ten lines") << barcode
                                               << QStringList {
                                                      "日付の印字 ---> 不可",
                                                      "時刻の印字 ---> 不可",
                                                      "系統番号の印字 ---> 不可",
                                                      "停名の印字 ---> 不可",
                                                      "バーコード印字 ---> 可能",
                                                      "バーコード本数 ---> 2",
                                                      "バーコード系統方式 ---> 連番式",
                                                      "設定可能な系統範囲 ---> 1 ～ 999",
                                                      "停留所認識範囲 ---> 1 ～ 99",
                                                      "社名切り替え:---> 可能",
                                                  };
        // Out-of-range numbers are printed as they are, not corrected: a count of -3 stays -3. The
        // route range has no lower field and starts at a fixed 1, so RouteMax -1 gives "1 ～ -1".
        PlgInfo odd;
        odd.CanDate = 2; // only 1 is yes
        odd.CanBarcode = 1;
        odd.BarcodeCount = -3;
        odd.BarcodeMode = 2;
        odd.RouteMax = -1;
        odd.StopFrom = -5;
        odd.StopTo = 0;
        odd.CorpCount = -1;
        QTest::newRow("other values and negative numbers")
            << odd
            << QStringList {
                   "日付の印字 ---> 不可",
                   "時刻の印字 ---> 不可",
                   "系統番号の印字 ---> 不可",
                   "停名の印字 ---> 不可",
                   "バーコード印字 ---> 可能",
                   "バーコード本数 ---> -3",
                   "バーコード系統方式 ---> 系統番号＋往復フラグ",
                   "設定可能な系統範囲 ---> 1 ～ -1",
                   "停留所認識範囲 ---> -5 ～ 0",
                   "社名切り替え:---> 不可",
               };
    }
    void propertyLines()
    {
        QFETCH(PlgInfo, info);
        QFETCH(QStringList, lines);
        QCOMPARE(ticketlib::propertyLines(info), lines);
    }

    void samplesRead()
    {
        PlgInfo info;
        QVERIFY(ticketlib::Mizore_GetPlgInfo(kSamples + "/ticket-barcode.4SP", info));
        QCOMPARE(info.PrevWidth, 220);
        QCOMPARE(info.PrevHeight, 93);
        QCOMPARE(info.CanBarcode, 1);
        QCOMPARE(info.RouteMax, 999);
        QCOMPARE(info.CorpCount, 3);
        // The entry already in the list shows that the function appends to what it is given; a
        // caller that wants a fresh list has to clear it first.
        QStringList companies { "kept" };
        ticketlib::Mizore_SetCorpAddList(kSamples + "/ticket-barcode.4SP", companies);
        QCOMPARE(companies, QStringList({ "kept", "みちかぜ交通", "山の手バス", "港町市営バス" }));

        PlgInfo plain;
        QVERIFY(ticketlib::Mizore_GetPlgInfo(kSamples + "/ticket-plain.4SP", plain));
        QCOMPARE(plain.CanBarcode, 0);
        // The count follows from the companies list: three names in the bar-code sample, none in
        // this one.
        QCOMPARE(plain.CorpCount, 0);
        QCOMPARE(ticketlib::propertyLines(plain).size(), 6);
        QString notes;
        ticketlib::Mizore_SetPlgComment(kSamples + "/ticket-plain.4SP", notes);
        // A line break in the notes must survive the reading, so that they can be shown as several
        // lines.
        QVERIFY(notes.contains(u'\n'));
    }

    // The format's documentation shows the bar-code sample in full.
    void documentedExampleIsTheSample()
    {
        QFile doc(QStringLiteral(MICHIKAZE_DOCS "/ticket-plugin.md"));
        QFile sample(kSamples + "/ticket-barcode.4SP");
        QVERIFY(doc.open(QIODevice::ReadOnly));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        const QByteArray text = doc.readAll();
        // 8 is the length of the opening fence with its line end. If the fence is not found,
        // indexOf gives -1 and start becomes 7, which the check below turns down.
        const int start = text.indexOf("```json\n") + 8;
        const int end = text.indexOf("```", start);
        QVERIFY(start > 8 && end > start);
        // Compared byte for byte, the final line end included, so a change to the sample has to be
        // made in the document too.
        QCOMPARE(text.mid(start, end - start), sample.readAll());
    }

    void absentFieldsAreZeroAndUnknownMembersIgnored()
    {
        // 1 and 2000 are the smallest and the largest size accepted; 0 and 2001 are among the
        // refused rows. The unknown members let a file written for a later reader still load,
        // provided its version number is 1.
        const auto read
            = ticket::parseTicketPlugin(minimal("\"PrevWidth\": 1, \"PrevHeight\": 2000, \"Later\": \"x\"",
                                            ", \"later\": [1, 2], \"elements\": [{\"type\": \"hologram\"}]"),
                QString());
        QVERIFY2(read.ok(), qPrintable(read.error));
        const PlgInfo &i = read.plugin->info;
        QCOMPARE(i.PrevWidth, 1);
        QCOMPARE(i.PrevHeight, 2000);
        // Covers the fields that the document leaves out; absent means 0 for them, whereas an
        // absent PrevWidth or PrevHeight is refused.
        for (qint32 field : { i.Reserved, i.CanDate, i.CanTime, i.CanRouteNo, i.CanStopName, i.CanBarcode,
                 i.BarcodeCount, i.RouteMax, i.BarcodeMode, i.StopFrom, i.StopTo, i.CorpCount })
            QCOMPARE(field, 0);
        QVERIFY(read.plugin->elements.isEmpty()); // the unknown element type is passed over
        QCOMPARE(read.plugin->notes, QString());
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // The length is given because the text holds a zero byte; without it the array would end
        // after "PLUGIN".
        QTest::newRow("not JSON") << QByteArray("PLUGIN\x00\x01", 8);
        QTest::newRow("an array") << QByteArray("[1, 2]");
        // Cuts off the last closing brace, leaving everything before it valid.
        QTest::newRow("syntax error") << minimal().chopped(1);
        // One letter too many: the name has to match in full, not just at its start.
        QTest::newRow("wrong format name")
            << QByteArray(minimal().replace("michikaze-ticket", "michikaze-tickets"));
        QTest::newRow("format missing")
            << QByteArray(minimal().replace("\"format\": \"michikaze-ticket\",", ""));
        QTest::newRow("version 2") << QByteArray(minimal().replace("\"version\": 1", "\"version\": 2"));
        // Numbers are not converted from text, here or in the info fields further down.
        QTest::newRow("version as text")
            << QByteArray(minimal().replace("\"version\": 1", "\"version\": \"1\""));
        QTest::newRow("info missing") << QByteArray("{\"format\": \"michikaze-ticket\", \"version\": 1}");
        QTest::newRow("info an array")
            << QByteArray("{\"format\": \"michikaze-ticket\", \"version\": 1, \"info\": []}");
        QTest::newRow("size 0") << minimal("\"PrevWidth\": 0, \"PrevHeight\": 50");
        QTest::newRow("size absent") << minimal("\"PrevHeight\": 50");
        QTest::newRow("height 2001") << minimal("\"PrevWidth\": 10, \"PrevHeight\": 2001");
        // A fraction is refused rather than rounded to 10 or 11.
        QTest::newRow("width fractional") << minimal("\"PrevWidth\": 10.5, \"PrevHeight\": 20");
        QTest::newRow("field as text")
            << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20, \"CanDate\": \"1\"");
        QTest::newRow("field as boolean")
            << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20, \"CanTime\": true");
        // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become a
        // harmless-looking 0, so the range has to be checked on the number as read.
        QTest::newRow("field beyond 32 bits")
            << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20, \"RouteMax\": 4294967296");
        QTest::newRow("notes a number") << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20", ", \"notes\": 5");
        QTest::newRow("companies a text")
            << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20", ", \"companies\": \"A\"");
        // One wrong entry refuses the whole file; the valid "A" before it is not kept.
        QTest::newRow("a company a number")
            << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20", ", \"companies\": [\"A\", 2]");
        QTest::newRow("elements an object")
            << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20", ", \"elements\": {}");
        QTest::newRow("an element a text")
            << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20", ", \"elements\": [\"text\"]");
        // An absent type is an error, while a type that is merely unknown, such as "hologram"
        // above, is passed over.
        QTest::newRow("an element without type")
            << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20", ", \"elements\": [{\"x\": 1}]");
        QTest::newRow("text position as text") << minimal(
            "\"PrevWidth\": 10, \"PrevHeight\": 20", ", \"elements\": [{\"type\": \"text\", \"x\": \"1\"}]");
        QTest::newRow("font size 0") << minimal(
            "\"PrevWidth\": 10, \"PrevHeight\": 20", ", \"elements\": [{\"type\": \"text\", \"size\": 0}]");
        QTest::newRow("unknown font") << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20",
            ", \"elements\": [{\"type\": \"text\", \"font\": \"comic\"}]");
        QTest::newRow("bold as number") << minimal(
            "\"PrevWidth\": 10, \"PrevHeight\": 20", ", \"elements\": [{\"type\": \"text\", \"bold\": 1}]");
        QTest::newRow("colour by name") << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20",
            ", \"elements\": [{\"type\": \"line\", \"color\": \"red\"}]");
        QTest::newRow("unknown bar code") << minimal("\"PrevWidth\": 10, \"PrevHeight\": 20",
            ", \"elements\": [{\"type\": \"barcode\", \"symbology\": \"pdf417x\"}]");
        // Positions may be negative, as the drawing tests use them, but a width may not.
        QTest::newRow("negative width") << minimal(
            "\"PrevWidth\": 10, \"PrevHeight\": 20", ", \"elements\": [{\"type\": \"rect\", \"w\": -1}]");
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        const auto read = ticket::parseTicketPlugin(bytes, QString());
        QVERIFY(!read.ok());
        // The reason must be filled in whenever reading fails, since callers show it as their
        // message.
        QVERIFY(!read.error.isEmpty());
    }

    void refusedFiles()
    {
        QTemporaryDir dir;
        const QString garbage = dir.filePath("garbage.4SP");
        {
            // The inner block closes the file before it is read, so its last bytes are on the disk
            // by then.
            QFile f(garbage);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One block is 1 MiB and is written ten times, so the file is large as well as
            // meaningless.
            QByteArray block(1 << 20, '\0');
            // The pattern is the same on every run. The product passes 32 bits towards the end of
            // the block, which is why it is unsigned: there it wraps, while a signed overflow
            // would be undefined.
            for (int i = 0; i < block.size(); ++i)
                block[i] = char((quint32(i) * 7919u) >> 3);
            for (int i = 0; i < 10; ++i)
                f.write(block);
        }
        const QString fifo = dir.filePath("fifo.4SP");
        // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
        // does here. A reader that simply opened the path would hang the test instead of failing
        // it.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString folder = dir.filePath("folder.4SP");
        QVERIFY(QDir().mkpath(folder));
        for (const QString &path : { garbage, fifo, folder, dir.filePath("missing.4SP"), QString() }) {
            PlgInfo info;
            QCOMPARE(ticketlib::Mizore_GetPlgInfo(path, info), 0);
            // After a failure the caller's struct still shows width 0, so no half-read size gets
            // out.
            QCOMPARE(info.PrevWidth, 0);
            QVERIFY(!ticket::readTicketPlugin(path).ok());
        }
    }

    void aChangedFileIsReadAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.4SP");
        // The file is closed when the lambda returns, so each call leaves complete contents
        // behind. A failing QVERIFY inside it leaves only the lambda, not the test.
        const auto write = [&](const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        write(minimal("\"PrevWidth\": 10, \"PrevHeight\": 20"));
        PlgInfo info;
        QVERIFY(ticketlib::Mizore_GetPlgInfo(path, info));
        QCOMPARE(info.PrevWidth, 10);
        // Same path, new contents. 130 in place of 10 makes the file one byte longer, so its size
        // differs even if both writes get the same time stamp.
        write(minimal("\"PrevWidth\": 130, \"PrevHeight\": 20"));
        PlgInfo again;
        QVERIFY(ticketlib::Mizore_GetPlgInfo(path, again));
        QCOMPARE(again.PrevWidth, 130);
        write("broken");
        PlgInfo broken;
        // The last good result must not be handed out once the file has become unreadable.
        QCOMPARE(ticketlib::Mizore_GetPlgInfo(path, broken), 0);
    }

    void templates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("fields") << "{stop}/{seiri}/{route}/{row}/{date}/{time}/{company}"
                                << "市役所前/7/12/3/12-31-2008/08:05:09/みちかぜ交通";
        // The leading 0 asks for zeros and the 3 is the total width, so route 12 becomes 012 and
        // number 7 becomes 007.
        QTest::newRow("zero padding") << "{route:03}{seiri:03}"
                                      << "012007";
        // Without the leading 0 the filling is spaces, put in front: three of them before the 7.
        QTest::newRow("space padding") << "[{seiri:4}]"
                                       << "[   7]";
        // The width is a minimum. A longer value is printed whole, so a number never loses digits.
        QTest::newRow("a value wider than its field") << "{route:1}"
                                                      << "12";
        // A doubled brace stands for one literal brace, so {{seiri}} prints the name in braces and
        // not the number.
        QTest::newRow("braces") << "{{seiri}} }}"
                                << "{seiri} }";
        // What can't be understood is copied as it stands, the unclosed brace at the end included.
        // A mistake thus shows on the ticket instead of vanishing.
        QTest::newRow("unknown name stays") << "{fare} {seiri"
                                            << "{fare} {seiri";
        QTest::newRow("bad width stays") << "{seiri:x} {seiri:-3}"
                                         << "{seiri:x} {seiri:-3}";
        // The width counts characters, not bytes: the name has four, so two spaces go in front.
        QTest::newRow("padded text") << "{stop:6}"
                                     << "  市役所前";
    }
    void templates()
    {
        QFETCH(QString, text);
        QFETCH(QString, expanded);
        const ticket::TicketFields fields { QStringLiteral("市役所前"), QStringLiteral("12-31-2008"),
            QStringLiteral("08:05:09"), 12, 7, 3, QStringLiteral("みちかぜ交通") };
        QCOMPARE(ticket::TicketTemplate(text).expand(fields), expanded);
    }

    void negativeNumbersKeepTheirSign()
    {
        ticket::TicketFields fields;
        fields.seiri = -5;
        // The sign comes first and counts towards the width of 3, so -5 gives -05, neither 0-5 nor
        // -005.
        QCOMPARE(ticket::TicketTemplate(QStringLiteral("{seiri:03}")).expand(fields), QStringLiteral("-05"));
    }
};

QTEST_GUILESS_MAIN(TestTicketPlugin)
#include "tst_ticket_plugin.moc"
