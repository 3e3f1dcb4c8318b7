/*
 * Reads small bus feeds with gtfs::readFeed from a map of files, a folder or a zip, and checks
 * either the first error or what a route imports as. The sample feeds are loaded into a map of
 * file name to bytes and changed there, so the samples on disk stay as they are. Where two forms
 * of a feed should mean the same, the tests compare the results of testgtfs::imported for a route.
 * Zip tests open the source first, then set its limits, then read, because the limits are enforced
 * while entries are read.
 */
#include "core/gtfs/Feed.h"
#include "core/gtfs/FeedSource.h"
#include "core/gtfs/RouteImport.h"
#include "support/GtfsImported.h"
#include "support/GtfsZip.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The macro must expand to a string literal, since QStringLiteral builds the string at compile
// time. The folder it names has to hold "classic" and "v2".
const QString kSamples = QStringLiteral(MICHIKAZE_SAMPLE_FEEDS);

QMap<QString, QByteArray> sample(const QString &name)
{
    return testgtfs::filesOf(kSamples + u'/' + name);
}

gtfs::ReadResult readFiles(const QMap<QString, QByteArray> &files)
{
    auto source = gtfs::FeedSource::fromFiles(files);
    return gtfs::readFeed(*source);
}

// `file` of `files` with its first occurrence of `from` replaced.
void edit(QMap<QString, QByteArray> &files, const QString &file, const QByteArray &from, const QByteArray &to)
{
    // operator[] adds an empty entry for a file the sample lacks; the search below then finds
    // nothing and the test fails with the file's name.
    QByteArray &bytes = files[file];
    const qsizetype at = bytes.indexOf(from);
    // A failed QVERIFY2 returns from this helper only. The calling test goes on with the bytes
    // unedited, but is already marked as failed.
    QVERIFY2(at >= 0, qPrintable(file + ": " + QString::fromUtf8(from)));
    bytes.replace(at, from.size(), to);
}

} // namespace

class TestGtfsFeed : public QObject {
    Q_OBJECT
private slots:
    void faults_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("from"); // empty: the file is removed
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("says");
        QTest::newRow("no stops.txt") << "stops.txt" << QByteArray() << QByteArray() << 0 << ""
                                      << "has no stops.txt";
        QTest::newRow("no stop_times.txt") << "stop_times.txt" << QByteArray() << QByteArray() << 0 << ""
                                           << "has no stop_times.txt";
        QTest::newRow("no stop_name column")
            << "stops.txt" << QByteArray("stop_name") << QByteArray("name") << 0 << "stop_name"
            << "required column";
        QTest::newRow("no stop_sequence column")
            << "stop_times.txt" << QByteArray("stop_sequence") << QByteArray("seq") << 0 << "stop_sequence"
            << "required column";
        QTest::newRow("stop_sequence no number")
            << "stop_times.txt" << QByteArray("S03,30,") << QByteArray("S03,3x,") << 4 << "stop_sequence"
            << "\"3x\"";
        QTest::newRow("stop time of an unknown stop")
            << "stop_times.txt" << QByteArray(",S02,") << QByteArray(",S99,") << 3 << "stop_id"
            << "no stop S99";
        QTest::newRow("trip of an unknown route")
            << "trips.txt" << QByteArray("R305,") << QByteArray("R306,") << 6 << "route_id"
            << "no route R306";
        QTest::newRow("stop named twice")
            << "stops.txt" << QByteArray("S02,") << QByteArray("S01,") << 3 << "stop_id"
            << "stop S01 again";
        QTest::newRow("dollars refused")
            << "fare_attributes.txt" << QByteArray("JPY") << QByteArray("USD") << 2 << "currency_type"
            << "only yen";
        QTest::newRow("price with cents")
            << "fare_attributes.txt" << QByteArray(",180,") << QByteArray(",180.5,") << 2 << "price"
            << "whole yen";
        QTest::newRow("rule of an unknown fare")
            << "fare_rules.txt" << QByteArray("F290,R12") << QByteArray("F999,R12") << 2 << "fare_id"
            << "no fare F999";
        QTest::newRow("quote never closes in a file")
            << "routes.txt" << QByteArray("R305,") << QByteArray("\"R305,") << 3 << ""
            << "never ends";
        // S02 moves from sequence 20 to 10, which another stop of the trip already has. The column
        // is named but the line is 0, as the fault lies between two rows.
        QTest::newRow("two stops at one sequence")
            << "stop_times.txt" << QByteArray("S02,20,") << QByteArray("S02,10,") << 0 << "stop_sequence"
            << "twice";
    }
    void faults()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, line);
        QFETCH(QString, column);
        QFETCH(QString, says);
        QMap<QString, QByteArray> files = sample("classic");
        // The untouched sample must read well first, or the error found later might not come from
        // the edit.
        QVERIFY(readFiles(files).ok());
        if (from.isEmpty())
            files.remove(file);
        else
            edit(files, file, from, to);
        const gtfs::ReadResult r = readFiles(files);
        QVERIFY(!r.ok());
        // Only the first error is compared; one edit may lead to further ones.
        const gtfs::Error &e = r.errors.first();
        QCOMPARE(e.file, file);
        QCOMPARE(e.line, line);
        QCOMPARE(e.column, column);
        QVERIFY2(e.message.contains(says), qPrintable(e.toString()));
    }

    // Columns in another order, unknown columns, CR LF or LF, with or
    // without a byte order mark: the same feed.
    void formOfTheCsvDoesNotMatter()
    {
        QMap<QString, QByteArray> files = sample("classic");
        const QString before = testgtfs::imported(readFiles(files).feed, "R12");
        QMap<QString, QByteArray> other = files;
        for (auto f = other.begin(); f != other.end(); ++f) {
            QByteArray bytes = f.value();
            if (bytes.startsWith("\xEF\xBB\xBF"))
                bytes.remove(0, 3);
            f.value() = bytes.replace("\r\n", "\n");
        }
        // The new header has zone_id first, stop_id last and a column the format does not know.
        // Its value "x,y" is quoted, so a reader that split at each comma would take the wrong
        // fields for the name and id.
        other["stops.txt"] = "zone_id,extra,stop_name,stop_id\n";
        for (const QByteArray &row : files["stops.txt"].split('\n').mid(1)) {
            // Splitting at plain commas works only while no stop in the sample has a quoted comma.
            // trimmed() takes off the CR left by the split at LF.
            const QList<QByteArray> f = row.trimmed().split(',');
            // The sample's columns are expected to start with stop_id and stop_name and to have
            // zone_id fifth. The empty piece after the last line end has one field and is passed
            // over here.
            if (f.size() == 5)
                other["stops.txt"] += f[4] + ",\"x,y\"," + f[1] + ',' + f[0] + '\n';
        }
        const gtfs::ReadResult r = readFiles(other);
        QVERIFY(r.ok());
        QCOMPARE(testgtfs::imported(r.feed, "R12"), before);
    }

    void zipAndFolderAgree_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("route");
        // Two feeds by three routes give six rows, tagged like "classic R12".
        for (const char *feed : { "classic", "v2" })
            for (const char *route : { "R12", "R305", "R3" })
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(feed, route))) << feed << route;
    }
    void zipAndFolderAgree()
    {
        QFETCH(QString, feed);
        QFETCH(QString, route);
        QString why;
        auto folder = gtfs::FeedSource::open(kSamples + u'/' + feed, &why);
        QVERIFY2(folder, qPrintable(why));
        auto zip = gtfs::FeedSource::fromZip(testgtfs::zipOf(sample(feed)), &why);
        QVERIFY2(zip, qPrintable(why));
        const gtfs::ReadResult a = gtfs::readFeed(*folder);
        const gtfs::ReadResult b = gtfs::readFeed(*zip);
        QVERIFY(a.ok() && b.ok());
        QCOMPARE(testgtfs::imported(b.feed, route), testgtfs::imported(a.feed, route));
        // And the feed written back from what was read imports the same.
        const gtfs::ReadResult c = readFiles(gtfs::writeFeed(a.feed));
        QVERIFY(c.ok());
        QCOMPARE(testgtfs::imported(c.feed, route), testgtfs::imported(a.feed, route));
    }

    void zipInAFolderOfItsOwn()
    {
        // Each name gets the prefix "feed/", so the reader has to find the files one folder down.
        // If "../stops.txt" were taken for stops.txt, X would be the only stop and the stop times
        // would point at unknown ones.
        QMap<QString, QByteArray> inFolder;
        const QMap<QString, QByteArray> files = sample("classic");
        for (auto f = files.cbegin(); f != files.cend(); ++f)
            inFolder.insert("feed/" + f.key(), f.value());
        // Names that would climb out of a folder are never taken.
        inFolder.insert("../stops.txt", "stop_id,stop_name\nX,evil\n");
        QString why;
        auto zip = gtfs::FeedSource::fromZip(testgtfs::zipOf(inFolder), &why);
        QVERIFY2(zip, qPrintable(why));
        const gtfs::ReadResult r = gtfs::readFeed(*zip);
        QVERIFY(r.ok());
        QCOMPARE(testgtfs::imported(r.feed, "R12"), testgtfs::imported(readFiles(files).feed, "R12"));
    }

    void limits_data()
    {
        // Both limits are in unpacked bytes: entryLimit is for one file, feedLimit for the files
        // together. The last row leaves 1 MiB for each file but 3000 bytes for the whole, so only
        // the sum can be what is refused.
        QTest::addColumn<qint64>("entryLimit");
        QTest::addColumn<qint64>("feedLimit");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("says");
        QTest::newRow("within both") << qint64(1 << 20) << qint64(1 << 21) << true << "";
        QTest::newRow("one entry too large") << qint64(1000) << qint64(1 << 21) << false << "larger than";
        QTest::newRow("all together too large") << qint64(1 << 20) << qint64(3000) << false << "in all";
    }
    void limits()
    {
        QFETCH(qint64, entryLimit);
        QFETCH(qint64, feedLimit);
        QFETCH(bool, ok);
        QFETCH(QString, says);
        QMap<QString, QByteArray> files = sample("classic");
        QString why;
        auto zip = gtfs::FeedSource::fromZip(testgtfs::zipOf(files), &why);
        QVERIFY(zip);
        zip->setLimits(entryLimit, feedLimit);
        const gtfs::ReadResult r = gtfs::readFeed(*zip);
        QCOMPARE(r.ok(), ok);
        if (!ok)
            QVERIFY2(r.errors.first().message.contains(says), qPrintable(r.errors.first().toString()));
        // This holds for the refused feeds as well as for the accepted one: the count must not
        // pass the limit before the reader stops.
        QVERIFY(zip->bytesRead() <= feedLimit);
    }

    // An archive that unpacks to far more than it holds: refused at the
    // limit, without unpacking the rest.
    void zipBombRefused()
    {
        QMap<QString, QByteArray> files = sample("classic");
        // 64 << 20 is 64 MiB of line ends. They are blank lines to the CSV reader, so size is the
        // only thing wrong with the file.
        files.insert("stop_times.txt", files["stop_times.txt"] + QByteArray(64 << 20, '\n'));
        const QByteArray zip = testgtfs::zipOf(files);
        // Makes sure the archive really is small, under 1 MiB, for otherwise the test would show
        // nothing about unpacking.
        QVERIFY(zip.size() < (1 << 20));
        QString why;
        auto source = gtfs::FeedSource::fromZip(zip, &why);
        QVERIFY(source);
        // 16 MiB for one entry and 32 MiB in all; the padded file passes the first of these by
        // itself, so the message must be the one about a single entry.
        source->setLimits(16 << 20, 32 << 20);
        const gtfs::ReadResult r = gtfs::readFeed(*source);
        QVERIFY(!r.ok());
        QCOMPARE(r.errors.first().file, QStringLiteral("stop_times.txt"));
        QVERIFY(r.errors.first().message.contains("larger than 16 MB"));
        // Stricter than the 16 MiB limit: the refused entry may not even add 1 MiB to the count.
        QVERIFY(source->bytesRead() < (1 << 20));
    }

    // The same, with the archive saying the entry is small: what is
    // unpacked is counted, not what the archive says.
    void zipBombUnderStatedSizeRefused()
    {
        QMap<QString, QByteArray> files = sample("classic");
        files.insert("stop_times.txt", files["stop_times.txt"] + QByteArray(8 << 20, '\n'));
        QByteArray zip = testgtfs::zipOf(files);
        const QByteArray name = "stop_times.txt";
        // Zip headers hold their numbers low byte first, so 100 is written as 64 00 00 00 in
        // hexadecimal.
        const auto put32 = [&zip](qsizetype at, quint32 v) {
            for (int k = 0; k < 4; ++k)
                zip[at + k] = char((v >> (8 * k)) & 0xFF);
        };
        int patched = 0;
        // A zip states the unpacked size twice, in the header before the data and in the directory
        // at the end; both are changed so that they agree. In the first, the size is at offset 22
        // and the name at 30. The search goes through raw bytes, and comparing the name passes
        // over other entries and chance matches.
        for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4))
            if (zip.mid(at + 30, name.size()) == name) {
                put32(at + 22, 100);
                ++patched;
            }
        // In a directory entry the same size is at offset 24 and the name at 46.
        for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
            if (zip.mid(at + 46, name.size()) == name) {
                put32(at + 24, 100);
                ++patched;
            }
        // One change in each kind of header. With fewer, the archive would still state the true
        // size somewhere and the test would prove less.
        QCOMPARE(patched, 2);
        QString why;
        auto source = gtfs::FeedSource::fromZip(zip, &why);
        QVERIFY2(source, qPrintable(why));
        // The stated 100 bytes fit easily within 1 MiB, so a reader that trusted the header would
        // let the 8 MiB through.
        source->setLimits(1 << 20, 4 << 20);
        const gtfs::ReadResult r = gtfs::readFeed(*source);
        QVERIFY(!r.ok());
        QCOMPARE(r.errors.first().file, QStringLiteral("stop_times.txt"));
        QVERIFY2(
            r.errors.first().message.contains("larger than 1 MB"), qPrintable(r.errors.first().toString()));
        QVERIFY(source->bytesRead() < (1 << 20));
    }

    void routeNetworksInTheirOwnTable()
    {
        QMap<QString, QByteArray> files = sample("v2");
        const QString before = testgtfs::imported(readFiles(files).feed, "R12");
        // routes.txt without its network_id; route_networks.txt instead.
        QByteArray routes;
        // network_id is the last column, so cutting at the last comma removes it from the header
        // and the rows alike, along with any CR.
        for (const QByteArray &line : files["routes.txt"].split('\n'))
            if (!line.trimmed().isEmpty())
                routes += line.left(line.lastIndexOf(',')) + '\n';
        files["routes.txt"] = routes;
        files["route_networks.txt"] = "network_id,route_id\nN12,R12\nN305,R305\nN3,R3\n";
        const gtfs::ReadResult r = readFiles(files);
        QVERIFY(r.ok());
        // The network must end up on the route itself, just as if routes.txt had named it.
        QCOMPARE(r.feed.routes.first().networkId, QStringLiteral("N12"));
        QCOMPARE(testgtfs::imported(r.feed, "R12"), before);
        // R99 is not in routes.txt. The error has to name the table that holds the bad reference,
        // and its line.
        files["route_networks.txt"] = "network_id,route_id\nN12,R99\n";
        const gtfs::ReadResult bad = readFiles(files);
        QVERIFY(!bad.ok());
        QCOMPARE(bad.errors.first().file, QStringLiteral("route_networks.txt"));
        QCOMPARE(bad.errors.first().line, 2);
    }

    // A rule for certain times of day is left out, and said so; the rule
    // for all day stands.
    void timedRulesLeftOut()
    {
        QMap<QString, QByteArray> files = sample("v2");
        QByteArray &legs = files["fare_leg_rules.txt"];
        // The new column goes at the end, so the rows already there are one field short and read
        // as having no timeframe, which means all day.
        legs.replace("rule_priority\r\n", "rule_priority,from_timeframe_group_id\r\n");
        // The appended rule ends with priority 5 and the timeframe "night". It relies on the
        // sample ending with a line end.
        legs += ",N12,Z1,Z4,P500,5,night\r\n";
        const gtfs::ReadResult r = readFiles(files);
        QVERIFY(r.ok());
        QString why;
        const auto route = gtfs::importRoute(r.feed, "R12", QString(), &why);
        QVERIFY(route);
        // Still 290: the timed rule must not replace the all-day one, whatever its priority.
        QCOMPARE(int(route->adult.last().fare(1)), 290);
        QVERIFY(route->summary.join('\n').contains(
            "1 fare leg rules for certain times of day are not supported"));
    }

    void routeNumber_data()
    {
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<int>("number"); // 0: none
        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("leading zero") << "012" << 12;
        // Full-width digits count as digits, so this gives the same 12 as the plain form.
        QTest::newRow("full-width") << "１２" << 12;
        // This row and the next mark the upper bound: 99999 is a number, 100000 gives none.
        QTest::newRow("largest") << "99999" << 99999;
        QTest::newRow("too large") << "100000" << 0;
        QTest::newRow("zero") << "0" << 0;
        // The name must be digits throughout; the leading 12 is not picked out.
        QTest::newRow("with a letter") << "12A" << 0;
        QTest::newRow("a name") << "みなと線" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void routeNumber()
    {
        QFETCH(QString, shortName);
        QFETCH(int, number);
        gtfs::Route route;
        route.shortName = shortName;
        QCOMPARE(gtfs::routeNumber(route).value_or(0), number);
    }

    void notAZip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("stop_id,stop_name\n");
        // A zip has its directory at the end, so the first 200 bytes are a valid start without the
        // part that lists the entries.
        QTest::newRow("cut short") << testgtfs::zipOf(sample("classic")).left(200);
    }
    void notAZip()
    {
        QFETCH(QByteArray, bytes);
        QString why;
        QVERIFY(!gtfs::FeedSource::fromZip(bytes, &why));
        QVERIFY(why.contains("zip"));
    }

    // Failure comes at two stages: a path that does not exist is refused by open, with the name in
    // the reason, while a folder without files opens and fails only in readFeed.
    void feedPathThatIsNoFeed()
    {
        QTemporaryDir dir;
        QString why;
        QVERIFY(!gtfs::FeedSource::open(dir.filePath("none.zip"), &why));
        QVERIFY(why.contains("none.zip"));
        // An empty folder is a feed without its files.
        auto empty = gtfs::FeedSource::open(dir.path(), &why);
        QVERIFY(empty);
        const gtfs::ReadResult r = gtfs::readFeed(*empty);
        QVERIFY(!r.ok());
        QVERIFY(r.errors.first().message.contains("has no"));
    }
};

QTEST_GUILESS_MAIN(TestGtfsFeed)
#include "tst_gtfs_feed.moc"
