// The GTFS feed reader, zip and CSV: whatever it reads, it reads without
// harm; what it refuses, it names by file; and a feed written back from
// what it read imports the same, route by route.
#include "FuzzCheck.h"
#include "core/gtfs/Feed.h"
#include "core/gtfs/FeedSource.h"
#include "core/gtfs/RouteImport.h"
#include "support/GtfsImported.h"

#include <QByteArrayList>

namespace {

// An input that is no zip archive is the feed's files one after another,
// separated by NUL bytes, in this order.
const char *const kFiles[]
    = { "routes.txt", "stops.txt", "trips.txt", "stop_times.txt", "fare_attributes.txt", "fare_rules.txt",
          "fare_rider_categories.txt", "rider_categories.txt", "fare_leg_rules.txt", "fare_products.txt",
          "stop_areas.txt", "fare_media.txt", "translations.txt", "agency.txt" };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(data, qsizetype(size));
    std::unique_ptr<gtfs::FeedSource> source;
    if (input.startsWith("PK")) {
        QString why;
        source = gtfs::FeedSource::fromZip(QByteArray(data, qsizetype(size)), &why);
        if (!source) {
            FUZZ_CHECK(!why.isEmpty());
            return 0;
        }
        // Small limits, so that an archive claiming much is refused fast.
        source->setLimits(1 << 20, 4 << 20);
    } else {
        QMap<QString, QByteArray> files;
        const QByteArrayList parts = input.split('\0');
        for (int i = 0; i < parts.size() && i < int(std::size(kFiles)); ++i)
            files.insert(QString::fromLatin1(kFiles[i]), parts[i]);
        source = gtfs::FeedSource::fromFiles(files);
    }
    const gtfs::ReadResult read = gtfs::readFeed(*source);
    if (!read.ok()) {
        for (const gtfs::Error &e : read.errors) {
            FUZZ_CHECK(e.file.endsWith(QLatin1String(".txt")));
            FUZZ_CHECK(e.line >= 0);
            FUZZ_CHECK(!e.message.isEmpty());
        }
        return 0;
    }
    const gtfs::Feed &feed = read.feed;
    const QVector<gtfs::RouteListing> listings = gtfs::listRoutes(feed);
    FUZZ_CHECK(listings.size() == feed.routes.size());
    int trips = 0;
    for (const gtfs::RouteListing &l : listings) {
        int inPatterns = 0;
        for (const gtfs::Pattern &p : l.patterns) {
            inPatterns += p.tripCount;
            FUZZ_CHECK(p.stops.size() == p.boarding.size());
            gtfs::faresCover(feed, l.route, p);
        }
        FUZZ_CHECK(inPatterns == l.tripCount);
        trips += l.tripCount;
    }
    FUZZ_CHECK(trips == feed.trips.size());

    const gtfs::ReadResult again = gtfs::readFeed(*gtfs::FeedSource::fromFiles(gtfs::writeFeed(feed)));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.feed.routes.size() == feed.routes.size());
    FUZZ_CHECK(again.feed.stops.size() == feed.stops.size());
    FUZZ_CHECK(again.feed.trips.size() == feed.trips.size());
    for (const gtfs::Route &route : feed.routes) {
        const QString first = testgtfs::imported(feed, route.id);
        FUZZ_CHECK(testgtfs::imported(again.feed, route.id) == first);
    }
    return 0;
}
