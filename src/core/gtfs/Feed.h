#pragma once

#include "core/gtfs/FeedCsv.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>
#include <optional>

namespace gtfs {

class FeedSource;

struct Agency {
    QString id;
    QString name;
};

struct Route {
    QString id;
    QString agencyId;
    QString shortName;
    QString longName;
    QString networkId; // Fares v2
};

struct StopTime {
    int stop = -1; // index into Feed::stops
    int sequence = 0;
    int pickupType = 0; // 1: no boarding
    int dropOffType = 0;
};

struct Trip {
    QString id;
    int route = -1; // index into Feed::routes
    QString headsign;
    QVector<StopTime> stopTimes; // in stop_sequence order
};

struct Stop {
    QString id;
    QString name;
    QString zoneId;
};

// The fares of the feed's classic tables (fare_attributes.txt,
// fare_rules.txt), with the child prices of the Japanese profile.
struct FareAttribute {
    QString id;
    int price = 0; // yen
    int line = 0;
};

struct FareRule {
    QString fareId;
    QString routeId;
    QString originId;
    QString destinationId;
    QString containsId;
    int line = 0;
};

// Fares v2.
struct FareLegRule {
    QString networkId;
    QString fromAreaId;
    QString toAreaId;
    QString productId;
    int priority = 0;
    int line = 0;
    // A rule for certain times of day only, which a fare display cannot
    // follow: kept, but never used.
    QString fromTimeframe;
    QString toTimeframe;
    bool timed() const { return !fromTimeframe.isEmpty() || !toTimeframe.isEmpty(); }
};

struct FareProduct {
    QString id;
    QString riderCategoryId;
    QString mediaId;
    int amount = 0; // yen
    int line = 0;
};

struct RiderCategory {
    QString id;
    QString name;
    bool isDefault = false;
    std::optional<int> maxAge;
};

// The fare media types of Fares v2.
enum class MediaType { None = 0, Paper = 1, TransitCard = 2, Cemv = 3, App = 4 };

// What a feed holds for the import, read once. Rows that refer to nothing
// (a stop time of an unknown trip) are errors; tables the import does not
// need are not read.
struct Feed {
    QVector<Agency> agencies;
    QVector<Route> routes;
    QVector<Trip> trips; // in trips.txt order
    QVector<Stop> stops;
    QHash<QString, int> routeIndex;
    QHash<QString, int> stopIndex;

    QVector<FareAttribute> fareAttributes;
    QHash<QString, int> fareIndex;
    QVector<FareRule> fareRules;
    // fare_id → rider_category_id → yen (fare_rider_categories.txt)
    QHash<QString, QHash<QString, int>> categoryPrices;

    QVector<FareLegRule> legRules;
    QVector<FareProduct> products;
    QHash<QString, QVector<QString>> stopAreas; // stop_id → area_ids
    QHash<QString, MediaType> media;
    QVector<RiderCategory> riderCategories;

    // Official readings (ja-Hrkt): by stop_id, and by stop name for the
    // older form of translations.txt.
    QHash<QString, QString> readingById;
    QHash<QString, QString> readingByName;

    // What was read but cannot be used, for the summary.
    QStringList notes;

    bool hasFaresV2() const { return !legRules.isEmpty(); }
    bool hasClassicFares() const { return !fareAttributes.isEmpty(); }
    QString agencyName(const QString &agencyId) const;
    // The official reading of a stop, or an empty text.
    QString reading(const Stop &stop) const;
};

struct ReadResult {
    Feed feed;
    QVector<Error> errors; // the feed is unusable when there is one
    bool ok() const { return errors.isEmpty(); }
};

// The first faults found are kept; a broken file stops at its first.
ReadResult readFeed(FeedSource &source);

// The feed written back as the files readFeed reads (stops.txt, ...), for
// checking that what is read keeps what matters.
QMap<QString, QByteArray> writeFeed(const Feed &feed);

} // namespace gtfs
