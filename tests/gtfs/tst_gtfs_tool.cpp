// michikaze-fare gtfs on the sample feeds. The fares it writes are checked
// against fares worked out here, straight from the feed's CSV, for every
// stop where one boards and every later stop.
#include "core/fare/Hy3Reader.h"
#include "core/text/Cp932.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QStringLiteral takes literals only, so the MICHIKAZE_ macros must expand to quoted strings,
// which the compiler joins with the text beside them.
const QString kTool = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze-fare");
const QString kSamples = QStringLiteral(MICHIKAZE_SAMPLE_FEEDS);
const QString kZips = QStringLiteral(MICHIKAZE_SAMPLES_DIR "/gtfs");

// A sample file as rows of fields by column name. The samples quote
// nothing, so a plain split reads them.
struct Csv {
    // Each row maps column name to field. Looking up a column the file lacks gives an empty
    // string, just like an empty field, and the look-ups below rely on that for optional columns.
    QVector<QHash<QString, QString>> rows;
};

// The file is read and parsed anew on each call. One that cannot be opened gives no rows, so
// look-ups in it find nothing; one that opens needs at least a header line, because lines.first()
// has no answer for an empty list.
Csv csv(const QString &feed, const QString &file)
{
    QFile f(kSamples + u'/' + feed + u'/' + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // A byte order mark left in place would become part of the first column's name, and no look-up
    // by that name would match.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Csv out;
    // Only CR LF ends a line here: a sample saved with bare LF would be read as one long header
    // without rows. Skipping empty parts drops the piece after the last line end.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList header = lines.first().split(u',');
    for (const QString &line : lines.mid(1)) {
        // A quoted field may hold a comma, and the plain split would then shift every later field
        // by one column. The assertion is compiled out where QT_NO_DEBUG is defined.
        Q_ASSERT(!line.contains(u'"'));
        const QStringList fields = line.split(u',');
        QHash<QString, QString> row;
        // The header decides the number of columns. A line with fewer fields gets empty strings
        // for the rest, since value() accepts an index past the end.
        for (int k = 0; k < header.size(); ++k)
            row.insert(header[k], fields.value(k));
        out.rows << row;
    }
    return out;
}

// Searches from the top and takes the first row that matches. An empty result means either that no
// row matched or that the field itself is empty; callers do not tell these apart.
QString valueOf(const Csv &table, const QString &key, const QString &value, const QString &column)
{
    for (const auto &row : table.rows)
        if (row.value(key) == value)
            return row.value(column);
    return QString();
}

// The fare from zone/area `a` to `b` on `route` for `rider` ("", "child",
// "ic"), or -1 for none.
int expectedFare(
    const QString &feed, const QString &route, const QString &rider, const QString &a, const QString &b)
{
    // The feeds price in two ways: classic goes from fare_rules.txt to a fare_id and its price,
    // the other from a network's leg rules to a product and its amount. Classic has no IC fares,
    // so that rider ends here.
    if (feed == QLatin1String("classic")) {
        if (rider == QLatin1String("ic"))
            return -1;
        // The route's rules first, then those for every route; the first
        // in the file.
        QString fareId;
        const Csv rules = csv(feed, "fare_rules.txt");
        // The outer loop ranks a rule for the route above one with an empty route_id, even if the
        // latter stands earlier in the file. Once fareId is set, the remaining rows and the second
        // pass change nothing. Rules with a contains_id are passed over, in line with the tool's
        // own summary, which reports them as not supported.
        for (const QString &wanted : { route, QString() })
            for (const auto &r : rules.rows)
                if (fareId.isEmpty() && r["route_id"] == wanted && r["origin_id"] == a
                    && r["destination_id"] == b && r["contains_id"].isEmpty())
                    fareId = r["fare_id"];
        if (fareId.isEmpty())
            return -1;
        // toInt() takes whole numbers only: "180" gives 180, while "180.00" would give 0.
        if (rider.isEmpty())
            return valueOf(csv(feed, "fare_attributes.txt"), "fare_id", fareId, "price").toInt();
        // Looping over .rows of the returned Csv keeps that temporary alive until the loop ends. A
        // member function returning a reference to rows would not do so before C++23.
        for (const auto &r : csv(feed, "fare_rider_categories.txt").rows)
            if (r["fare_id"] == fareId && r["rider_category_id"] == "child")
                return r["price"].toInt();
        // A fare without a child price counts as no fare; the adult price is not used in its
        // place.
        return -1;
    }
    const QString network = valueOf(csv(feed, "routes.txt"), "route_id", route, "network_id");
    QString product;
    // Starting at INT_MIN lets a rule with an empty rule_priority, read as 0, win when it is
    // alone. The strict comparison keeps the first of equal rules: with priorities 0, 5, 5 in file
    // order, the second row's product is taken.
    int priority = INT_MIN;
    for (const auto &r : csv(feed, "fare_leg_rules.txt").rows)
        if ((r["network_id"].isEmpty() || r["network_id"] == network) && r["from_area_id"] == a
            && r["to_area_id"] == b && r["rule_priority"].toInt() > priority) {
            priority = r["rule_priority"].toInt();
            product = r["fare_product_id"];
        }
    // The three riders become two fields: "" is adult and cash, "child" is child and cash, "ic" is
    // adult and card.
    const QString category = rider == QLatin1String("child") ? "child" : "adult";
    const QString media = rider == QLatin1String("ic") ? "card" : "cash";
    // One product id may stand on several rows, one for each category and medium, so all three
    // fields have to match.
    for (const auto &r : csv(feed, "fare_products.txt").rows)
        if (r["fare_product_id"] == product && r["rider_category_id"] == category
            && r["fare_media_id"] == media)
            return r["amount"].toInt();
    return -1;
}

// The zone_id is compared with origin_id and destination_id in classic, but with from_area_id and
// to_area_id in v2. The expected fares therefore hold only while the v2 sample uses the same ids
// for its areas as for its zones.
struct Stop {
    QString name;
    QString zone;
    bool boarding = true;
};

// The stops of the route's longest trip (the first such), in sequence.
QVector<Stop> expectedStops(const QString &feed, const QString &route)
{
    QString trip;
    int most = 0;
    const Csv times = csv(feed, "stop_times.txt");
    for (const auto &t : csv(feed, "trips.txt").rows) {
        if (t["route_id"] != route)
            continue;
        int count = 0;
        for (const auto &st : times.rows)
            count += st["trip_id"] == t["trip_id"] ? 1 : 0;
        // The strict comparison keeps the first of equally long trips, and a trip without stop
        // times is not chosen, because most starts at 0.
        if (count > most) {
            most = count;
            trip = t["trip_id"];
        }
    }
    // The map sorts by the number in stop_sequence, so neither the order of rows in the file nor
    // gaps in the numbering matter, and 10 comes after 9. Two rows of the trip with the same
    // number would leave only the later one.
    QMap<int, Stop> bySequence;
    const Csv stops = csv(feed, "stops.txt");
    for (const auto &st : times.rows)
        if (st["trip_id"] == trip)
            bySequence.insert(st["stop_sequence"].toInt(),
                Stop { valueOf(stops, "stop_id", st["stop_id"], "stop_name"),
                    valueOf(stops, "stop_id", st["stop_id"], "zone_id"), st["pickup_type"] != "1" });
    return bySequence.values().toVector();
}

// A file that cannot be read gives no records, so the size comparison in the calling test fails
// before any record is indexed.
QVector<FareRecord> readHy3(const QString &path)
{
    const auto file = hy3::readFile(path);
    return file ? file->records : QVector<FareRecord>();
}

} // namespace

// Qt Test runs each private slot as a test. A slot named after another with _data added runs first
// and supplies its rows, so the two names must stay in step. A failed QVERIFY or QCOMPARE returns
// from its slot at once, and the next row or test still runs; checks that guard an index must
// therefore come before its use.
class TestGtfsTool : public QObject {
    Q_OBJECT
private slots:
    void faresAgreeWithTheFeed_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("source"); // the folder or the .zip
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("number");
        for (const char *feed : { "classic", "v2" })
            for (const bool zip : { false, true }) {
                // The tool reads `source`, but the expected values come from the folder named by
                // `feed` in both forms. The .zip and the folder must hold the same data. Two
                // feeds, two forms and three routes make twelve rows.
                const QString source = zip ? kZips + u'/' + feed + ".zip" : kSamples + u'/' + feed;
                const char *form = zip ? "zip" : "folder";
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 12").arg(feed, form)))
                    << feed << source << "R12"
                    << "12";
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 loop").arg(feed, form)))
                    << feed << source << "R305"
                    << "305";
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 unnumbered").arg(feed, form)))
                    << feed << source << "R3"
                    << "3";
            }
    }
    // One run of the tool writes the fare files for all riders. Each is then compared stop by stop
    // with expectedStops(), and pair by pair with expectedFare().
    void faresAgreeWithTheFeed()
    {
        QFETCH(QString, feed);
        QFETCH(QString, source);
        QFETCH(QString, route);
        QFETCH(QString, number);
        QTemporaryDir out;
        QStringList args { "gtfs", source, "--route", route, "-o", out.path() };
        // R3 has no number the tool could name its files after, and without --number the import is
        // refused, as refusals() checks.
        if (route == QLatin1String("R3"))
            args << "--number" << number;
        const testsupport::ProgramRun run = testsupport::runProgram(kTool, args);
        QVERIFY2(run.finished && run.exitCode == 0, run.err.constData());

        const QVector<Stop> stops = expectedStops(feed, route);
        // An unreadable sample would give an empty list here and leave the loops below with
        // nothing to compare.
        QVERIFY(stops.size() >= 4);
        // Tickets in travelling order where one boards; none at the end.
        QVector<int> tickets;
        // Numbers are given only to stops that get a ticket, so they can fall behind the stop's
        // position. Five stops of which the third has no boarding get 1, 2, 0, 3, 0: the fourth
        // stop issues ticket 3, and the last issues none.
        int next = 1;
        for (int k = 0; k < stops.size(); ++k)
            tickets << (stops[k].boarding && k + 1 < stops.size() ? next++ : 0);

        // Counts the pairs compared, so that the test cannot pass with every pair skipped.
        int compared = 0;
        for (const QString &rider : { QString(), QStringLiteral("child"), QStringLiteral("ic") }) {
            const QString path = out.filePath(number + rider + ".hy3");
            // The absence of a file is checked as well: classic must not produce an IC fare file.
            const bool expected = rider != QLatin1String("ic") || feed == QLatin1String("v2");
            QCOMPARE(QFile::exists(path), expected);
            if (!expected)
                continue;
            const QVector<FareRecord> records = readHy3(path);
            QCOMPARE(records.size(), stops.size());
            for (int j = 0; j < stops.size(); ++j) {
                // The expected name takes the same way through code page 932 as the written one,
                // so a character the code page lacks is replaced alike on both sides.
                QCOMPARE(records[j].Chimei, cp932::decode(cp932::encode(stops[j].name)));
                QCOMPARE(int(records[j].SeiriNum), tickets[j]);
                for (int i = 0; i < j; ++i) {
                    if (tickets[i] == 0)
                        continue;
                    // The fare stands in the record of the stop where one gets off, in the column
                    // of the ticket's number and not of the boarding stop's position. In the
                    // example of five stops, the fare from the fourth to the fifth is column 3 of
                    // the fifth record.
                    const int fare = expectedFare(feed, route, rider, stops[i].zone, stops[j].zone);
                    // The -1 of a pair without a fare is expected as 0 in the file, the same value
                    // as an empty column.
                    QCOMPARE(int(records[j].fare(tickets[i])), qMax(fare, 0));
                    ++compared;
                }
                // Nothing in the columns of tickets not issued yet.
                for (int c = 1; c <= 150; ++c)
                    if (!tickets.mid(0, j).contains(c))
                        QCOMPARE(int(records[j].fare(c)), 0);
            }
        }
        QVERIFY(compared > 0);
    }

    // The announcement file has as many lines as the route has stops, the first telling the
    // destination instead of a stop name. First, middle and last lines are worded differently, so
    // one of each is compared, with the two numbers after the text.
    void announcementsStepTheDisplay()
    {
        QTemporaryDir out;
        const auto run = testsupport::runProgram(
            kTool, { "gtfs", kSamples + "/classic", "--route", "R12", "-o", out.path() });
        QCOMPARE(run.exitCode, 0);
        QFile tape(out.filePath("12tp.csv"));
        QVERIFY(tape.open(QIODevice::ReadOnly));
        const QStringList lines = cp932::decode(tape.readAll()).split("\r\n", Qt::SkipEmptyParts);
        const QVector<Stop> stops = expectedStops("classic", "R12");
        QCOMPARE(lines.size(), stops.size());
        QCOMPARE(lines.first(), QStringLiteral("\"このバスは、若葉台行きです。\",0,0"));
        QCOMPARE(lines[1], QStringLiteral("\"次は、%1です。\",1,1").arg(stops[1].name));
        QCOMPARE(lines.last(), QStringLiteral("\"終点、%1です。\",1,1").arg(stops.last().name));
    }

    void readingsAreMergedNeverLost()
    {
        QTemporaryDir out;
        QFile existing(out.filePath("readings.csv"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        // The last line has no line break at its end. The import must add one before its own
        // entries, or the first of them would be glued to 大通り,おおどおり and the comparison of the
        // first three lines would fail.
        existing.write("# 自分のよみ\n駅前,えきまえきた\n大通り,おおどおり");
        // Closing writes the buffered text to disk before the tool, a separate process, reads it.
        existing.close();
        const auto run = testsupport::runProgram(
            kTool, { "gtfs", kSamples + "/v2", "--route", "R12", "-o", out.path() });
        QCOMPARE(run.exitCode, 0);
        // The feed reads 駅前 as えきまえ. The user's えきまえきた must stay, the conflict must be reported,
        // and the feed's version must not appear as a second entry.
        QVERIFY(run.out.contains("readings.csv keeps its own reading of 駅前"));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(existing.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.mid(0, 3), (QStringList { "# 自分のよみ", "駅前,えきまえきた", "大通り,おおどおり" }));
        QVERIFY(lines.contains("本町一丁目,ほんまちいっちょうめ")); // spaces of the feed dropped
        QVERIFY(lines.contains("若葉台,わかばだい"));
        QVERIFY(!lines.contains("駅前,えきまえ"));
        // A second import adds nothing twice.
        const auto again = testsupport::runProgram(
            kTool, { "gtfs", kSamples + "/v2", "--route", "R12", "-o", out.path() });
        QCOMPARE(again.exitCode, 0);
        // The file is still open from the first check. Opening an open QFile fails, and reopening
        // also starts the reading from the beginning.
        existing.close();
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(existing.readAll()).split(u'\n', Qt::SkipEmptyParts).size(), lines.size());
    }

    // The imported route in the simulator: the announcements step the
    // display and say each name with the feed's reading, a name whose
    // character code page 932 lacks too; the child view shows the child
    // fare file.
    void runsInTheSimulator()
    {
        QTemporaryDir out;
        const auto run = testsupport::runProgram(
            kTool, { "gtfs", kZips + "/classic.zip", "--route", "R12", "-o", out.path() });
        QCOMPARE(run.exitCode, 0);
        // The first press speaks without moving on and each of the other five steps the display
        // once, so six presses give six spoken texts and row 5.
        const QStringList presses(6, QStringLiteral("送り"));
        const auto sim = testsupport::runProgram(QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"),
            { "--settings", out.filePath("m.in4"), "--ext", "childFare=only", "--press", presses.join(u','),
                out.filePath("12.hy3"), "--state" },
            60000);
        QVERIFY2(sim.finished && sim.exitCode == 0, sim.err.constData());
        const QJsonObject state = QJsonDocument::fromJson(sim.out).object();
        // Route R12 has eight stops, and the announcements and the readings number eight as well.
        QCOMPARE(state["tape"].toObject()["count"].toInt(), 8);
        QCOMPARE(state["tape"].toObject()["readings"].toInt(), 8);
        QCOMPARE(state["curRow"].toInt(), 5); // 送り stepped five times
        const QJsonArray spoken = state["spoken"].toArray();
        QCOMPARE(spoken.size(), 6);
        // The feed's reading ほんまちいっちょうめ as the engine says it.
        QVERIFY(spoken[1].toObject()["reading"].toString().contains("ホンマチ"));
        QVERIFY(spoken[1].toObject()["reading"].toString().contains("ッチョーメ"));
        // Index 5 is the sixth stop, 𠮷野町. Its first character is lost in the code page 932 files,
        // so the right reading must come by another way than the name stored there.
        QVERIFY(spoken[5].toObject()["reading"].toString().contains("ヨシノチョウ"));
        // Stop 6 with the child fare from stop 1: 130 yen in the feed.
        QCOMPARE(state["cells"].toArray()[0].toObject()["text"].toString(), QStringLiteral("130"));
        QCOMPARE(state["extensions"].toObject()["showing"].toString(), QStringLiteral("child"));
    }

    // Each row is a full import and one fragment of the summary it prints. The fragments are
    // compared literally, with counts in brackets, stop numbers, arrows and the dash in the fare
    // range, so a change of wording in the tool has to be followed here.
    void summarySaysWhatWasNotTaken_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("says");
        QTest::newRow("no boarding") << "classic"
                                     << "R12"
                                     << "no boarding, no ticket (1): 7 若葉橋";
        QTest::newRow("scrolling name") << "classic"
                                        << "R12"
                                        << "shown scrolling (1): 5 市立みちかぜ総合病院前";
        // The character lies outside the Basic Multilingual Plane and takes two code units in a
        // QString. The summary must still show a single ? for it, not one for each unit.
        QTest::newRow("no code page 932 form") << "classic"
                                               << "R12"
                                               << "6 \U00020BB7野町 (\U00020BB7 → ?)";
        QTest::newRow("half-width digit") << "v2"
                                          << "R12"
                                          << "half-width digits";
        QTest::newRow("contains_id") << "classic"
                                     << "R12"
                                     << "1 fare rules by contains_id are not supported";
        QTest::newRow("loop ambiguity") << "classic"
                                        << "R305"
                                        << "ambiguous, the first rule in file order taken (6)";
        // The loop begins and ends at 駅前, so the same name stands at stops 1 and 7 and only the
        // numbers tell them apart.
        QTest::newRow("loop ambiguity v2") << "v2"
                                           << "R305"
                                           << "1 駅前 → 7 駅前";
        QTest::newRow("pairs without a fare") << "classic"
                                              << "R3"
                                              << "(2): 2 市役所前 → 3 港北口";
        QTest::newRow("fare range") << "classic"
                                    << "R12"
                                    << "fares: 180–290 yen";
        QTest::newRow("IC fares") << "v2"
                                  << "R12"
                                  << "IC fares: from the transit card products";
        QTest::newRow("written") << "v2"
                                 << "R12"
                                 << "12.hy3, 12child.hy3, 12ic.hy3, 12tp.csv, readings.csv";
    }
    void summarySaysWhatWasNotTaken()
    {
        QFETCH(QString, feed);
        QFETCH(QString, route);
        QFETCH(QString, says);
        QTemporaryDir out;
        QStringList args { "gtfs", kSamples + u'/' + feed, "--route", route, "-o", out.path() };
        if (route == QLatin1String("R3"))
            args << "--number"
                 << "3";
        const auto run = testsupport::runProgram(kTool, args);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(QString::fromUtf8(run.out).contains(says), run.out.constData());
    }

    void list()
    {
        const auto run = testsupport::runProgram(kTool, { "gtfs", kZips + "/classic.zip", "--list" });
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 3 + 4); // header, routes, patterns
        QVERIFY(lines[1].startsWith("R12 ") && lines[1].contains("みちかぜ交通") && lines[1].endsWith(" 4"));
        QVERIFY(lines[2].contains("8 stops") && lines[2].contains("駅前 → 若葉台")
            && lines[2].contains("3 trip"));
        QVERIFY(lines[2].contains("fares complete"));
        QVERIFY(lines[3].contains("5 stops") && lines[3].contains("trip T12-3"));
        QVERIFY(lines[5].contains("7 stops") && lines[5].contains("駅前 → 駅前"));
        QVERIFY(lines[7].contains("fares incomplete"));
    }

    // Exit code 2 stands for arguments that are wrong in themselves, 1 for a problem that shows
    // only with the feed or the file system. The rows with "-o ." name the current folder, so they
    // count on a refusal before any file is written.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("says");
        const QString feed = kSamples + "/classic";
        QTest::newRow("no route number")
            << QStringList { "gtfs", feed, "--route", "R3", "-o", "." } << 1 << "give one with --number";
        QTest::newRow("unknown route")
            << QStringList { "gtfs", feed, "--route", "R9", "-o", "." } << 1 << "no route R9";
        QTest::newRow("trip of another route") << QStringList { "gtfs", feed, "--route", "R12", "--trip",
            "T3-1", "-o", "." } << 1 << "belongs to route R3";
        QTest::newRow("bad number") << QStringList { "gtfs", feed, "--route", "R12", "--number", "0", "-o",
            "." } << 2 << "no route number";
        QTest::newRow("list and route")
            << QStringList { "gtfs", feed, "--list", "--route", "R12" } << 2 << "either --list or --route";
        QTest::newRow("no folder") << QStringList { "gtfs", feed, "--route", "R12" } << 2 << "needs -o";
        QTest::newRow("missing feed")
            << QStringList { "gtfs", "/nonexistent/feed.zip", "--list" } << 1 << "/nonexistent/feed.zip";
        QTest::newRow("output is a file")
            << QStringList { "gtfs", feed, "--route", "R12", "-o", kSamples + "/classic/stops.txt" } << 1
            << "not a folder";
        // A folder cannot be made beneath a regular file, whatever the user's rights, so this row
        // fails in the same way for root.
        QTest::newRow("output folder cannot be made") << QStringList { "gtfs", feed, "--route", "R12", "-o",
            kSamples + "/classic/stops.txt/out" } << 1 << "cannot be made";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const auto run = testsupport::runProgram(kTool, args);
        QCOMPARE(run.exitCode, exit);
        QVERIFY2(QString::fromUtf8(run.err).contains(says), run.err.constData());
    }

    // A FIFO or a device in place of a file of a feed folder is refused at
    // once, named with the file.
    void specialFileInAFeedFolder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("FIFO as stops.txt") << "stops.txt"
                                           << "fifo"
                                           << "stops.txt: ファイルではありません（名前付きパイプです）";
        QTest::newRow("/dev/zero as stop_times.txt")
            << "stop_times.txt"
            << "zero"
            << "stop_times.txt: ファイルではありません（デバイスです）";
        QTest::newRow("FIFO as translations.txt")
            << "translations.txt"
            << "fifo"
            << "translations.txt: ファイルではありません（名前付きパイプです）";
    }
    // Copies the classic feed except for one file and puts the special file in its place, so
    // nothing else in the folder gives the tool a reason to refuse it.
    void specialFileInAFeedFolder()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QDir samples(kSamples + "/classic");
        for (const QString &name : samples.entryList(QDir::Files))
            if (name != file)
                QVERIFY(QFile::copy(samples.filePath(name), dir.filePath(name)));
        const QByteArray path = QFile::encodeName(dir.filePath(file));
        // Opening a FIFO for reading normally blocks until a writer comes, and none does here.
        // Reading /dev/zero has no end. A link to the device is enough, while creating a device
        // node would need special rights.
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        else
            QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        const auto run = testsupport::runProgram(kTool, { "gtfs", dir.path(), "--list" }, 10000);
        // Checked before the exit code, so that a tool stuck on the file is reported as such and
        // not as a wrong code.
        QVERIFY2(run.finished, "the tool waited on a special file");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(says), run.err.constData());
    }

    // Neither "new" nor "route" exists beforehand, so the tool has to create both levels.
    void newOutputFolderIsMade()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("new/route");
        const auto run
            = testsupport::runProgram(kTool, { "gtfs", kSamples + "/v2", "--route", "R305", "-o", out });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readHy3(out + "/305.hy3").size(), 7);
        QFile tape(out + "/305tp.csv");
        QVERIFY(tape.open(QIODevice::ReadOnly));
        // A loop's headsign is no destination.
        QVERIFY(cp932::decode(tape.readLine()).startsWith("\"このバスは、市役所循環です。\""));
    }

    // A route with a trip chosen: that trip's stops.
    void chosenTrip()
    {
        // T12-3 has five stops, while the route's longest trip has eight, so five records show
        // that --trip overrides the usual choice. The last stop again issues no ticket.
        QTemporaryDir out;
        const auto run = testsupport::runProgram(
            kTool, { "gtfs", kSamples + "/classic", "--route", "R12", "--trip", "T12-3", "-o", out.path() });
        QCOMPARE(run.exitCode, 0);
        const QVector<FareRecord> records = readHy3(out.filePath("12.hy3"));
        QCOMPARE(records.size(), 5);
        QCOMPARE(records.last().Chimei, QStringLiteral("市立みちかぜ総合病院前"));
        QCOMPARE(int(records.last().SeiriNum), 0);
        QCOMPARE(int(records.last().fare(1)), 260);
    }
};

// A QCoreApplication is enough, because the programs under test run as separate processes; this
// test needs no display.
QTEST_GUILESS_MAIN(TestGtfsTool)
#include "tst_gtfs_tool.moc"
