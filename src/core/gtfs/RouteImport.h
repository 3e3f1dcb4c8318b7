#pragma once

#include "core/fare/FareRecord.h"
#include "core/gtfs/FareCalculator.h"
#include "core/gtfs/Feed.h"
#include "core/tape/TapeItem.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// A route of a feed as the simulator runs it: its fare files (adult, child
// and IC fares), its announcements and the readings of its stop names.
namespace gtfs {

// One distinct sequence of stops of a route's trips.
struct Pattern {
    QVector<int> stops; // indexes into Feed::stops, in stop_sequence order
    QVector<bool> boarding; // pickup_type is not 1
    int trip = -1; // the first trip (in trips.txt order) with this pattern
    int tripCount = 0;
};

struct RouteListing {
    int route = -1;
    int tripCount = 0;
    QVector<Pattern> patterns; // most stops first, then most trips
};

// Every route of the feed in routes.txt order, with its patterns.
QVector<RouteListing> listRoutes(const Feed &feed);

// Whether the feed has an adult fare for every pair of stops of `pattern`
// where a passenger may board at the first.
bool faresCover(const Feed &feed, int route, const Pattern &pattern);

// The route number (系統) of a route when its short name is one the
// simulator can enter (1 to 99999), else nothing.
std::optional<int> routeNumber(const Route &route);

// Announcements of the route: the destination first, then each next stop.
QVector<TapeItem> announcements(const QStringList &names, const QString &destination);

struct RouteImport {
    QString tripId;
    QString headsign;
    QStringList names; // the stops in travelling order, as published
    QStringList stopIds;
    QVector<qint16> tickets; // 0: no ticket is issued there
    QVector<FareRecord> adult;
    QVector<FareRecord> child; // empty when the feed has no child fares
    QVector<FareRecord> ic; // empty when it has no IC fares
    QVector<TapeItem> tape;
    // Name (as the announcements spell it) and official reading.
    QVector<QPair<QString, QString>> readings;
    QStringList summary; // lines for the user, each in English and Japanese
    QStringList pairsWithoutFare; // "1 駅前 → 4 若葉台"
    QStringList ambiguousPairs;
};

// The route `routeId` along trip `tripId` (empty: the route's trip with the
// most stops, the first such). Nothing, with `error` set, for an unknown
// route or trip, a trip of another route or one with fewer than two stops
// or more than the fare table takes.
std::optional<RouteImport> importRoute(
    const Feed &feed, const QString &routeId, const QString &tripId, QString *error);

// `existing` (the bytes of a readings.csv, or empty) with the entries of
// `readings` it lacks added at its end: an entry there keeps its reading.
// `notes` tells what was kept or left out. False when `existing` is no
// UTF-8 (it is then left alone).
bool mergeReadings(const QByteArray &existing, const QVector<QPair<QString, QString>> &readings,
    QByteArray *merged, QStringList *notes);

} // namespace gtfs
