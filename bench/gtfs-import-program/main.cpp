// Importing one route from a GTFS feed of the size bus companies publish:
// 400 stops, each its own fare zone as the Japanese profile's feeds have
// them, 40 routes of 50 stops with 30 trips each (60,000 stop times) and a
// fare rule for every pair of zones a route joins (49,000 rules), packed as
// a .zip. Timed from the archive's bytes to the written fare, child fare,
// announcement and readings files, against a baseline doing the least any
// importer must: unpacking every file and splitting its CSV. The two run in
// interleaved pairs; printed are the medians, the median ratio and its
// spread. Given the tool, the same for the command end to end.
#include "core/fare/Hy3Writer.h"
#include "core/files/SafeFile.h"
#include "core/gtfs/Feed.h"
#include "core/gtfs/FeedSource.h"
#include "core/gtfs/RouteImport.h"
#include "core/text/Cp932.h"
#include "support/GtfsZip.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kStops = 400;
// Must stay at 17 or more: import() and command() both ask for route R17, which generatedFeed()
// makes on the pass where r is 16.
constexpr int kRoutes = 40;
// At most 60, because the minute of a stop time is k % 60 and the hour does not depend on k; a
// longer line would jump back to minute 00 within the same trip.
constexpr int kStopsPerRoute = 50;
constexpr int kTripsPerRoute = 30;

QByteArray csv(const QStringList &header, const QVector<QStringList> &rows)
{
    return gtfs::writeCsv(header, rows);
}

// Builds the feed in memory, keyed by file name. Nothing in it is random, so the contents are the
// same on every run and figures can be compared. main() zips the map and hands its keys to
// baseline() as the list of files to unpack.
QMap<QString, QByteArray> generatedFeed()
{
    QMap<QString, QByteArray> files;
    files["agency.txt"] = csv({ "agency_id", "agency_name" }, { { "A1", "みちかぜ交通" } });
    // The stop rows are read again further down by position: column 0 is the stop id and column 4
    // the zone id. Reordering the columns would break the stop times and the fare rules.
    QVector<QStringList> stops, translations;
    for (int s = 0; s < kStops; ++s) {
        const QString id = QStringLiteral("S%1").arg(s, 3, 10, QChar(u'0'));
        const QString name = QStringLiteral("停留所%1丁目").arg(s);
        stops << QStringList { id, name, "35.0", "139.0", "Z" + id };
        // A translation is tied to its stop by the Japanese name and not by the id, so the names
        // must differ; the number in each sees to that.
        translations << QStringList { name, "ja-Hrkt", QStringLiteral("ていりゅうじょ%1").arg(s) };
    }
    files["stops.txt"] = csv({ "stop_id", "stop_name", "stop_lat", "stop_lon", "zone_id" }, stops);
    files["translations.txt"] = csv({ "trans_id", "lang", "translation" }, translations);
    QVector<QStringList> routes, trips, times, rules, fares, childFares;
    // A fare recurs across many pairs and routes but needs a single row in the fare file, so the
    // distinct prices are gathered here first.
    QSet<int> prices;
    for (int r = 0; r < kRoutes; ++r) {
        const QString route = QStringLiteral("R%1").arg(r + 1);
        routes << QStringList { route, "A1", QString::number(r + 1), QStringLiteral("系統%1").arg(r + 1),
            "3" };
        QVector<int> line;
        // Neighbouring stops on a line are 3 numbers apart, and each route starts 7 further on, so
        // routes overlap and share stops. Since 3 and 400 have no common factor, no stop comes
        // twice on one line, even where the numbers wrap: the last route starts at 273 and ends at
        // 420 % 400 = 20.
        for (int k = 0; k < kStopsPerRoute; ++k)
            line << (r * 7 + k * 3) % kStops;
        for (int t = 0; t < kTripsPerRoute; ++t) {
            const QString trip = QStringLiteral("%1-%2").arg(route).arg(t);
            trips << QStringList { route, "平日", trip, "終点" };
            for (int k = 0; k < kStopsPerRoute; ++k) {
                // Two trips start in each hour from 6, and each stop is a minute after the one
                // before: trip 5 at k = 7 gives 08:07:00. Trips 4 and 5 therefore have identical
                // times.
                const QString at = QStringLiteral("%1:%2:00")
                                       .arg(6 + t / 2, 2, 10, QChar(u'0'))
                                       .arg(k % 60, 2, 10, QChar(u'0'));
                times << QStringList { trip, at, at, stops[line[k]][0], QString::number(k + 1), "0", "0" };
            }
        }
        // Only pairs in the direction of travel get a rule: 50 * 49 / 2 = 1,225 for each route.
        for (int i = 0; i < kStopsPerRoute; ++i)
            for (int j = i + 1; j < kStopsPerRoute; ++j) {
                // The fare depends on the number of stops travelled alone: 180 for one stop, 660
                // for all 49. The fare id is made from the price, so equal prices share one id.
                const int price = 170 + 10 * (j - i);
                prices.insert(price);
                rules << QStringList { QStringLiteral("F%1").arg(price), route, stops[line[i]][4],
                    stops[line[j]][4] };
            }
    }
    // A QSet has no order to rely on; sorting puts the fare rows in ascending price.
    QList<int> sorted = prices.values();
    std::sort(sorted.begin(), sorted.end());
    for (int p : sorted) {
        fares << QStringList { QStringLiteral("F%1").arg(p), QString::number(p), "JPY", "0", "0" };
        // Half the adult fare, rounded up to a multiple of 10 by integer division: 190 gives 209 /
        // 20 = 10, so 100, while 180 gives 199 / 20 = 9, so 90.
        childFares << QStringList { QStringLiteral("F%1").arg(p), "child",
            QString::number((p + 19) / 20 * 10) };
    }
    files["routes.txt"]
        = csv({ "route_id", "agency_id", "route_short_name", "route_long_name", "route_type" }, routes);
    files["trips.txt"] = csv({ "route_id", "service_id", "trip_id", "trip_headsign" }, trips);
    files["stop_times.txt"] = csv({ "trip_id", "arrival_time", "departure_time", "stop_id", "stop_sequence",
                                      "pickup_type", "drop_off_type" },
        times);
    files["fare_attributes.txt"]
        = csv({ "fare_id", "price", "currency_type", "payment_method", "transfers" }, fares);
    files["fare_rules.txt"] = csv({ "fare_id", "route_id", "origin_id", "destination_id" }, rules);
    files["fare_rider_categories.txt"] = csv({ "fare_id", "rider_category_id", "price" }, childFares);
    files["rider_categories.txt"]
        = csv({ "rider_category_id", "rider_category_name" }, { { "child", "小児" } });
    return files;
}

// What the command does, short of its messages.
bool import(const QByteArray &zip, const QString &folder)
{
    QString why;
    auto source = gtfs::FeedSource::fromZip(zip, &why);
    if (!source)
        return false;
    const gtfs::ReadResult read = gtfs::readFeed(*source);
    if (!read.ok())
        return false;
    const auto route = gtfs::importRoute(read.feed, "R17", QString(), &why);
    if (!route)
        return false;
    QByteArray tape;
    for (const TapeItem &item : route->tape)
        tape += cp932::encode('"' + item.Text + '"') + ",1,1\r\n";
    QByteArray readings;
    QStringList notes;
    // Merging starts from empty data, so a readings.csv left in the folder by the previous run has
    // no effect on this one.
    gtfs::mergeReadings(QByteArray(), route->readings, &readings, &notes);
    // Each run overwrites the files of the last. The first write that fails ends the chain,
    // leaving the files before it in place.
    return safefile::writeFile(folder + "/17.hy3", hy3::write(route->adult)).ok()
        && safefile::writeFile(folder + "/17child.hy3", hy3::write(route->child)).ok()
        && safefile::writeFile(folder + "/17tp.csv", tape).ok()
        && safefile::writeFile(folder + "/readings.csv", readings).ok();
}

// Unpacking every file and splitting its CSV, nothing more.
bool baseline(const QByteArray &zip, const QStringList &names)
{
    QString why;
    auto source = gtfs::FeedSource::fromZip(zip, &why);
    if (!source)
        return false;
    for (const QString &name : names) {
        // Declared inside the loop so that each file's bytes and table are freed before the next
        // is unpacked.
        QByteArray bytes;
        gtfs::Table table;
        gtfs::Error error;
        if (!source->read(name, &bytes, &why) || !gtfs::parseCsv(name, bytes, &table, &error))
            return false;
    }
    return true;
}

// Takes a copy, so the caller's order is kept. The list must not be empty; with an even count the
// upper of the two middle values is returned, such as the third of four.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall time of one run of the program in ms, process start included. A crash or a non-zero exit
// code gives -1, which no real time can be, so callers test for a value below 0.
double timed(const QString &program, const QStringList &args)
{
    QElapsedTimer clock;
    clock.start();
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? clock.nsecsElapsed() / 1e6 : -1;
}

// The command as a user runs it, from the .zip on disk, against the same
// tool dumping the fare file it wrote: a run of the program that reads
// one small file, start-up and all.
int command(const QString &tool, const QByteArray &zip, const QString &folder, int runs)
{
    const QString feed = folder + "/feed.zip";
    if (!safefile::writeFile(feed, zip).ok())
        return 1;
    std::vector<double> importMs, dumpMs, ratios;
    for (int i = 0; i < runs; ++i) {
        const double a = timed(tool, { "gtfs", feed, "--route", "R17", "-o", folder });
        const double b = timed(tool, { "dump", folder + "/17.hy3" });
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "%s failed\n", qPrintable(tool));
            return 1;
        }
        importMs.push_back(a);
        dumpMs.push_back(b);
        // The ratio is taken within each pair, whose two runs are close in time, so a slow spell
        // of the machine tends to weigh on both sides.
        ratios.push_back(a / b);
    }
    // Sorted in place because the spread below needs the first and last values as well as the
    // middle one.
    std::sort(ratios.begin(), ratios.end());
    std::printf("michikaze-fare gtfs, end to end: median %.1f ms (goal: under 1000 ms)\n", median(importMs));
    std::printf("michikaze-fare dump of the result: median %.1f ms\n", median(dumpMs));
    std::printf("ratio gtfs/dump: median %.2f, spread %.2f-%.2f\n", ratios[ratios.size() / 2], ratios.front(),
        ratios.back());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, which is raised to 3 like any smaller count.
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    const QMap<QString, QByteArray> files = generatedFeed();
    const QByteArray zip = testgtfs::zipOf(files);
    qint64 unpacked = 0;
    for (const QByteArray &f : files)
        unpacked += f.size();
    QTemporaryDir dir;
    // One untimed import first: a feed that cannot be imported ends the program here, and
    // first-use costs stay out of the measured runs.
    if (!import(zip, dir.path())) {
        std::fprintf(stderr, "the generated feed does not import\n");
        return 1;
    }
    std::vector<double> importMs, baseMs, ratios;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        import(zip, dir.path());
        const double a = clock.nsecsElapsed() / 1e6;
        clock.restart();
        baseline(zip, files.keys());
        const double b = clock.nsecsElapsed() / 1e6;
        importMs.push_back(a);
        baseMs.push_back(b);
        ratios.push_back(a / b);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("feed: %d stops, %d routes, %d stop times, %d fare rules; zip %lld kB, unpacked %lld kB\n",
        kStops, kRoutes, kRoutes * kTripsPerRoute * kStopsPerRoute,
        kRoutes * kStopsPerRoute * (kStopsPerRoute - 1) / 2, qint64(zip.size() / 1024), unpacked / 1024);
    std::printf(
        "import of one route: median %.1f ms (goal: under 1000 ms) over %d runs\n", median(importMs), runs);
    std::printf("baseline (unpack and split the CSV): median %.1f ms\n", median(baseMs));
    std::printf("ratio import/baseline: median %.2f, spread %.2f-%.2f\n", ratios[ratios.size() / 2],
        ratios.front(), ratios.back());
    // The tool is the second argument, so the run count has to be given before it. The temporary
    // folder is still alive here and takes the command's output too.
    if (argc > 2)
        return command(QString::fromLocal8Bit(argv[2]), zip, dir.path(), runs);
    return 0;
}
