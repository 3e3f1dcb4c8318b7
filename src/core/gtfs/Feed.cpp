/*
 * Reads the tables of a feed into a Feed and writes a Feed back as tables. readFeed() runs a
 * Reader, which loads the tables by column name, checks their rows and appends them to the Feed,
 * collecting faults in the result beside it. The order of the tables matters: trips refer to
 * routes, and stop times to trips and stops, by index into the lists filled before. writeFeed()
 * goes the other way, turns those indexes back into ids and leaves out optional tables that have
 * no content. Two small look-ups on Feed itself resolve agency names and stop readings.
 */
#include "core/gtfs/Feed.h"

#include "core/gtfs/FeedSource.h"

#include <algorithm>

namespace gtfs {

// An empty id gives the first agency's name, as GTFS lets a feed with a single agency leave the id
// out. An id that is not found gives an empty name.
QString Feed::agencyName(const QString &agencyId) const
{
    for (const Agency &a : agencies)
        if (a.id == agencyId || agencyId.isEmpty())
            return a.name;
    return QString();
}

// A reading given for the stop's id goes before one for its name. An empty reading by id counts as
// none, so the name is still tried.
QString Feed::reading(const Stop &stop) const
{
    const QString byId = readingById.value(stop.id);
    return byId.isEmpty() ? readingByName.value(stop.name) : byId;
}

namespace {

// Faults after this many are not looked for.
constexpr int kErrorsKept = 20;
const QString kYen = QStringLiteral("JPY");

// Fills the ReadResult it is given: feed_ refers to the feed inside out_, so rows are stored there
// as they are read and the result must outlive the reader. Meant for one run() on a fresh result,
// since rows are appended to what is already there. Row loops stop once the limit of errors is
// reached, while faults of a whole table are added whatever the count.
class Reader {
public:
    Reader(FeedSource &source, ReadResult &out)
        : source_(source)
        , out_(out)
        , feed_(out.feed)
    {
    }

    void run();

private:
    // The table `file`, with only the columns in `keep` (all when empty);
    // false when it is missing (an error if `required`) or broken (always
    // an error).
    bool table(const QString &file, bool required, Table *t, const QStringList &keep = {});
    // The table `file` with the columns named, found in `at` (-1 for an
    // optional one it lacks); false when the file is missing or broken, or
    // lacks a required column (an error).
    bool load(const QString &file, bool required, const QStringList &requiredColumns,
        const QStringList &optionalColumns, Table *t, QHash<QString, int> *at);
    // The columns of `t`: -1 for one it lacks, an error for a required one.
    bool columns(
        const Table &t, const QStringList &required, const QStringList &optional, QHash<QString, int> *at);
    QString field(const Table &t, int row, int column) const
    {
        // A column the file lacks and an empty cell both come back as an empty string, so callers
        // that must tell them apart have to look at `column` itself.
        return column < 0 ? QString() : t.rows[row][column].trimmed();
    }
    bool integer(const Table &t, int row, int column, const QString &name, int *value, int fallback = 0);
    bool yen(const Table &t, int row, int column, const QString &name, int *value);
    bool currency(const Table &t, int row, int column);
    void error(
        const Table &t, int row, const QString &column, const QString &message, const QString &japanese)
    {
        if (out_.errors.size() < kErrorsKept)
            out_.errors << Error { t.file, row < 0 ? 0 : t.lines[row], column, message, japanese };
    }
    bool full() const { return out_.errors.size() >= kErrorsKept; }

    void agencies();
    void routes();
    void routeNetworks();
    void stops();
    void trips();
    void stopTimes();
    void classicFares();
    void faresV2();
    void translations();

    FeedSource &source_;
    ReadResult &out_;
    Feed &feed_;
    // From trip_id to the index in feed_.trips. trips() fills it and stopTimes() needs it to
    // attach its rows.
    QHash<QString, int> tripIndex_;
};

bool Reader::table(const QString &file, bool required, Table *t, const QStringList &keep)
{
    if (!source_.has(file)) {
        // An optional table that is absent gives false without an error, so callers can simply
        // skip it.
        if (required)
            out_.errors << Error { file, 0, QString(), QStringLiteral("the feed has no %1").arg(file),
                QStringLiteral("フィードに %1 がありません").arg(file) };
        return false;
    }
    QByteArray bytes;
    QString why;
    if (!source_.read(file, &bytes, &why)) {
        // The source gives one text for the failure, which serves for both languages.
        out_.errors << Error { file, 0, QString(), why, why };
        return false;
    }
    Error e;
    if (!parseCsv(file, bytes, t, &e, keep)) {
        out_.errors << e;
        return false;
    }
    return true;
}

bool Reader::load(const QString &file, bool required, const QStringList &requiredColumns,
    const QStringList &optionalColumns, Table *t, QHash<QString, int> *at)
{
    // The names wanted double as the list of columns to keep. The header is looked at only when
    // the table could be parsed, so a missing file does not also bring errors about its columns.
    return table(file, required, t, requiredColumns + optionalColumns)
        && columns(*t, requiredColumns, optionalColumns, at);
}

bool Reader::columns(
    const Table &t, const QStringList &required, const QStringList &optional, QHash<QString, int> *at)
{
    bool ok = true;
    // Goes on after a missing column, so that one reading names all the required columns the table
    // lacks.
    for (const QString &name : required) {
        const int c = t.column(name);
        if (c < 0) {
            out_.errors << Error { t.file, 0, name, QStringLiteral("required column missing"),
                QStringLiteral("必要な列がありません") };
            ok = false;
        }
        // Entered even when it is -1. Callers read this hash with operator[], which gives 0, the
        // first column, for a name that was never entered, so a column used by a caller must also
        // be listed in its load() call.
        at->insert(name, c);
    }
    for (const QString &name : optional)
        at->insert(name, t.column(name));
    return ok;
}

// An empty cell or missing column gives `fallback` and counts as success; callers for whom empty
// is a fault must test for it first. Text such as "1.5", or a number too large for an int, is an
// error and leaves `value` as it was.
bool Reader::integer(const Table &t, int row, int column, const QString &name, int *value, int fallback)
{
    const QString text = field(t, row, column);
    if (text.isEmpty()) {
        *value = fallback;
        return true;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) {
        error(t, row, name, QStringLiteral("\"%1\" is no whole number").arg(text),
            QStringLiteral("「%1」は整数ではありません").arg(text));
        return false;
    }
    *value = n;
    return true;
}

bool Reader::yen(const Table &t, int row, int column, const QString &name, int *value)
{
    QString text = field(t, row, column);
    // Whole yen, written by some exports with a fraction of zeros.
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) {
        const QString fraction = text.mid(dot + 1);
        // "180.00" and "180." both become "180". "180.50" keeps its fraction, so toInt() below
        // refuses it rather than rounding a price.
        if (std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; }))
            text.truncate(dot);
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    // An empty price fails as well, since toInt() does not accept empty text; unlike integer()
    // there is no fallback.
    if (!ok || n < 0 || n > 32767) {
        error(t, row, name, QStringLiteral("\"%1\" is no price in whole yen from 0 to 32767").arg(text),
            QStringLiteral("「%1」は0～32767円の運賃ではありません").arg(text));
        return false;
    }
    *value = n;
    return true;
}

bool Reader::currency(const Table &t, int row, int column)
{
    const QString c = field(t, row, column);
    // A table without the column is taken to be in yen, but an empty cell in a column that exists
    // is an error. Case does not matter, so "jpy" passes.
    if (column < 0 || c.compare(kYen, Qt::CaseInsensitive) == 0)
        return true;
    // The column is named from the table's header because the callers' tables call it differently,
    // currency_type or currency.
    error(t, row, t.header.value(column),
        QStringLiteral("currency %1: only yen (JPY) can be shown")
            .arg(c.isEmpty() ? QStringLiteral("(none)") : c),
        QStringLiteral("通貨 %1 は使えません（円 JPY のみ）").arg(c));
    return false;
}

void Reader::agencies()
{
    Table t;
    QHash<QString, int> c;
    // Neither the file nor its columns are required, so a feed without agencies reads on without
    // an error.
    if (!load(QStringLiteral("agency.txt"), false, {},
            { QStringLiteral("agency_id"), QStringLiteral("agency_name") }, &t, &c))
        return;
    for (int r = 0; r < t.rows.size(); ++r)
        feed_.agencies << Agency { field(t, r, c["agency_id"]), field(t, r, c["agency_name"]) };
}

void Reader::routes()
{
    Table t;
    QHash<QString, int> c;
    if (!load(QStringLiteral("routes.txt"), true, { QStringLiteral("route_id") },
            { QStringLiteral("agency_id"), QStringLiteral("route_short_name"),
                QStringLiteral("route_long_name"), QStringLiteral("network_id") },
            &t, &c))
        return;
    for (int r = 0; r < t.rows.size() && !full(); ++r) {
        // The values go in by position, so their order must follow the fields of Route.
        Route route { field(t, r, c["route_id"]), field(t, r, c["agency_id"]),
            field(t, r, c["route_short_name"]), field(t, r, c["route_long_name"]),
            field(t, r, c["network_id"]) };
        if (route.id.isEmpty()) {
            error(t, r, QStringLiteral("route_id"), QStringLiteral("empty"), QStringLiteral("空です"));
            continue;
        }
        // The first row with an id stays and later ones are reported, so the index entry keeps
        // pointing at the route that was stored.
        if (feed_.routeIndex.contains(route.id)) {
            error(t, r, QStringLiteral("route_id"), QStringLiteral("route %1 again").arg(route.id),
                QStringLiteral("系統 %1 が重複しています").arg(route.id));
            continue;
        }
        // The size before appending is the index the route is about to get: 0 for the first, 1 for
        // the second. Swapping the two lines would put each entry one too high.
        feed_.routeIndex.insert(route.id, int(feed_.routes.size()));
        feed_.routes << route;
    }
}

void Reader::routeNetworks()
{
    // Fares v2 may give the networks of routes in a table of their own.
    Table t;
    QHash<QString, int> c;
    if (!load(QStringLiteral("route_networks.txt"), false,
            { QStringLiteral("network_id"), QStringLiteral("route_id") }, {}, &t, &c))
        return;
    for (int r = 0; r < t.rows.size() && !full(); ++r) {
        const QString routeId = field(t, r, c["route_id"]);
        const int route = feed_.routeIndex.value(routeId, -1);
        if (route < 0) {
            error(t, r, QStringLiteral("route_id"), QStringLiteral("no route %1 in routes.txt").arg(routeId),
                QStringLiteral("routes.txt に系統 %1 がありません").arg(routeId));
            continue;
        }
        // Replaces the network_id that routes.txt may have given. If a route is listed more than
        // once the last row counts, as a Route holds a single network.
        feed_.routes[route].networkId = field(t, r, c["network_id"]);
    }
}

void Reader::stops()
{
    Table t;
    QHash<QString, int> c;
    if (!load(QStringLiteral("stops.txt"), true, { QStringLiteral("stop_id"), QStringLiteral("stop_name") },
            { QStringLiteral("zone_id") }, &t, &c))
        return;
    for (int r = 0; r < t.rows.size() && !full(); ++r) {
        // zone_id is optional. A stop without one can later be priced only by classic fare rules
        // that leave its side of the trip open.
        Stop stop { field(t, r, c["stop_id"]), field(t, r, c["stop_name"]), field(t, r, c["zone_id"]) };
        if (stop.id.isEmpty()) {
            error(t, r, QStringLiteral("stop_id"), QStringLiteral("empty"), QStringLiteral("空です"));
            continue;
        }
        if (feed_.stopIndex.contains(stop.id)) {
            error(t, r, QStringLiteral("stop_id"), QStringLiteral("stop %1 again").arg(stop.id),
                QStringLiteral("停留所 %1 が重複しています").arg(stop.id));
            continue;
        }
        feed_.stopIndex.insert(stop.id, int(feed_.stops.size()));
        feed_.stops << stop;
    }
}

void Reader::trips()
{
    Table t;
    QHash<QString, int> c;
    if (!load(QStringLiteral("trips.txt"), true, { QStringLiteral("route_id"), QStringLiteral("trip_id") },
            { QStringLiteral("trip_headsign") }, &t, &c))
        return;
    for (int r = 0; r < t.rows.size() && !full(); ++r) {
        // The route is checked before the trip id, and the row is dropped at the first fault, so a
        // row with both faults gives one error.
        const QString routeId = field(t, r, c["route_id"]);
        const QString id = field(t, r, c["trip_id"]);
        const int route = feed_.routeIndex.value(routeId, -1);
        if (route < 0) {
            error(t, r, QStringLiteral("route_id"), QStringLiteral("no route %1 in routes.txt").arg(routeId),
                QStringLiteral("routes.txt に系統 %1 がありません").arg(routeId));
            continue;
        }
        if (id.isEmpty() || tripIndex_.contains(id)) {
            error(t, r, QStringLiteral("trip_id"),
                id.isEmpty() ? QStringLiteral("empty") : QStringLiteral("trip %1 again").arg(id),
                id.isEmpty() ? QStringLiteral("空です") : QStringLiteral("便 %1 が重複しています").arg(id));
            continue;
        }
        tripIndex_.insert(id, int(feed_.trips.size()));
        // The route is stored as an index into feed_.routes. The list of stop times starts empty
        // and is filled by stopTimes().
        feed_.trips << Trip { id, route, field(t, r, c["trip_headsign"]), {} };
    }
}

void Reader::stopTimes()
{
    Table t;
    QHash<QString, int> c;
    if (!load(QStringLiteral("stop_times.txt"), true,
            { QStringLiteral("trip_id"), QStringLiteral("stop_id"), QStringLiteral("stop_sequence") },
            { QStringLiteral("pickup_type"), QStringLiteral("drop_off_type") }, &t, &c))
        return;
    // The columns are looked up once here, which saves a hash look-up for each cell in the loop
    // below.
    const int tripC = c["trip_id"], stopC = c["stop_id"], seqC = c["stop_sequence"];
    const int pickupC = c["pickup_type"], dropC = c["drop_off_type"];
    QVector<int> lineOf; // per trip, for the error on a repeated sequence
    for (int r = 0; r < t.rows.size() && !full(); ++r) {
        const QString tripId = field(t, r, tripC);
        const int trip = tripIndex_.value(tripId, -1);
        if (trip < 0) {
            error(t, r, QStringLiteral("trip_id"), QStringLiteral("no trip %1 in trips.txt").arg(tripId),
                QStringLiteral("trips.txt に便 %1 がありません").arg(tripId));
            continue;
        }
        const QString stopId = field(t, r, stopC);
        const int stop = feed_.stopIndex.value(stopId, -1);
        if (stop < 0) {
            error(t, r, QStringLiteral("stop_id"), QStringLiteral("no stop %1 in stops.txt").arg(stopId),
                QStringLiteral("stops.txt に停留所 %1 がありません").arg(stopId));
            continue;
        }
        StopTime st;
        st.stop = stop;
        // Has to come before integer(), which would turn an empty cell into 0 and so put the stop
        // at a made-up place in the trip.
        if (field(t, r, seqC).isEmpty()) {
            error(t, r, QStringLiteral("stop_sequence"), QStringLiteral("empty"), QStringLiteral("空です"));
            continue;
        }
        // Empty or missing pickup and drop-off types become 0, which in GTFS means regular
        // service. The row is dropped at the first value that is no number.
        if (!integer(t, r, seqC, QStringLiteral("stop_sequence"), &st.sequence)
            || !integer(t, r, pickupC, QStringLiteral("pickup_type"), &st.pickupType)
            || !integer(t, r, dropC, QStringLiteral("drop_off_type"), &st.dropOffType))
            continue;
        feed_.trips[trip].stopTimes << st;
    }
    // The rows of a trip may stand in any order in the file, so they are sorted only after the
    // whole table is read. Gaps in the numbering are fine, as only the order counts.
    for (Trip &trip : feed_.trips) {
        std::stable_sort(trip.stopTimes.begin(), trip.stopTimes.end(),
            [](const StopTime &a, const StopTime &b) { return a.sequence < b.sequence; });
        // After sorting, equal numbers stand side by side, so comparing neighbours finds them: 1,
        // 3, 2, 3 becomes 1, 2, 3, 3 and the last pair is reported.
        for (int k = 1; k < trip.stopTimes.size(); ++k)
            if (trip.stopTimes[k].sequence == trip.stopTimes[k - 1].sequence && !full()) {
                out_.errors << Error { t.file, 0, QStringLiteral("stop_sequence"),
                    QStringLiteral("trip %1 has stop_sequence %2 twice")
                        .arg(trip.id)
                        .arg(trip.stopTimes[k].sequence),
                    QStringLiteral("便 %1 に stop_sequence %2 が二つあります")
                        .arg(trip.id)
                        .arg(trip.stopTimes[k].sequence) };
                // One error is enough for a trip, so that a badly numbered one does not use up the
                // limit.
                break;
            }
    }
}

void Reader::classicFares()
{
    Table t;
    QHash<QString, int> c;
    // Without this table the method ends here, and neither fare_rules.txt nor
    // fare_rider_categories.txt is read, since both give fares by fare_id.
    if (!load(QStringLiteral("fare_attributes.txt"), false,
            { QStringLiteral("fare_id"), QStringLiteral("price") }, { QStringLiteral("currency_type") }, &t,
            &c))
        return;
    for (int r = 0; r < t.rows.size() && !full(); ++r) {
        FareAttribute fare;
        fare.id = field(t, r, c["fare_id"]);
        fare.line = t.lines[r];
        // The currency goes first, so an amount in another currency is reported as such and not as
        // a bad price.
        if (!currency(t, r, c["currency_type"])
            || !yen(t, r, c["price"], QStringLiteral("price"), &fare.price))
            continue;
        if (feed_.fareIndex.contains(fare.id)) {
            error(t, r, QStringLiteral("fare_id"), QStringLiteral("fare %1 again").arg(fare.id),
                QStringLiteral("運賃 %1 が重複しています").arg(fare.id));
            continue;
        }
        feed_.fareIndex.insert(fare.id, int(feed_.fareAttributes.size()));
        feed_.fareAttributes << fare;
    }

    Table rules;
    QHash<QString, int> rc;
    if (load(QStringLiteral("fare_rules.txt"), false, { QStringLiteral("fare_id") },
            { QStringLiteral("route_id"), QStringLiteral("origin_id"), QStringLiteral("destination_id"),
                QStringLiteral("contains_id") },
            &rules, &rc)) {
        for (int r = 0; r < rules.rows.size() && !full(); ++r) {
            FareRule rule { field(rules, r, rc["fare_id"]), field(rules, r, rc["route_id"]),
                field(rules, r, rc["origin_id"]), field(rules, r, rc["destination_id"]),
                field(rules, r, rc["contains_id"]), rules.lines[r] };
            // Keeps the rule that a stored fare rule has an entry in fareIndex, on which
            // FareCalculator::classicPrice() relies. A fare refused above for its currency or
            // price is missing here too, so its rules are reported as well.
            if (!feed_.fareIndex.contains(rule.fareId)) {
                error(rules, r, QStringLiteral("fare_id"),
                    QStringLiteral("no fare %1 in fare_attributes.txt").arg(rule.fareId),
                    QStringLiteral("fare_attributes.txt に運賃 %1 がありません").arg(rule.fareId));
                continue;
            }
            // Rules with a contains_id are kept although FareCalculator passes them over: run()
            // counts them for a note and writeFeed() writes them back.
            feed_.fareRules << rule;
        }
    }

    Table prices;
    QHash<QString, int> pc;
    if (load(QStringLiteral("fare_rider_categories.txt"), false,
            { QStringLiteral("fare_id"), QStringLiteral("rider_category_id"), QStringLiteral("price") },
            { QStringLiteral("currency_type") }, &prices, &pc)) {
        for (int r = 0; r < prices.rows.size() && !full(); ++r) {
            int price = 0;
            if (!currency(prices, r, pc["currency_type"])
                || !yen(prices, r, pc["price"], QStringLiteral("price"), &price))
                continue;
            // Prices are grouped by fare, then by rider category. A second row for the same pair
            // replaces the first.
            feed_.categoryPrices[field(prices, r, pc["fare_id"])].insert(
                field(prices, r, pc["rider_category_id"]), price);
        }
    }
}

// Reads the Fares v2 tables. Rider categories come first and are read even when there are no leg
// rules; the rest depends on fare_leg_rules.txt being there.
void Reader::faresV2()
{
    Table categories;
    QHash<QString, int> cc;
    if (load(QStringLiteral("rider_categories.txt"), false, { QStringLiteral("rider_category_id") },
            { QStringLiteral("rider_category_name"), QStringLiteral("is_default_fare_category"),
                QStringLiteral("max_age") },
            &categories, &cc)) {
        const QHash<QString, int> &c = cc;
        for (int r = 0; r < categories.rows.size() && !full(); ++r) {
            RiderCategory category;
            category.id = field(categories, r, c["rider_category_id"]);
            category.name = field(categories, r, c["rider_category_name"]);
            category.isDefault = field(categories, r, c["is_default_fare_category"]) == QLatin1String("1");
            // -1 stands for no age limit and is also the fallback for an empty cell. An age of 0
            // is a real limit and is stored, while a negative number in the file counts as none.
            int age = -1;
            if (!integer(categories, r, c["max_age"], QStringLiteral("max_age"), &age, -1))
                continue;
            if (age >= 0)
                category.maxAge = age;
            feed_.riderCategories << category;
        }
    }

    Table legs;
    QHash<QString, int> c;
    // A feed without leg rules ends here, which is why fare_products.txt can be required further
    // down without troubling feeds that have classic fares only.
    if (!load(QStringLiteral("fare_leg_rules.txt"), false, { QStringLiteral("fare_product_id") },
            { QStringLiteral("network_id"), QStringLiteral("from_area_id"), QStringLiteral("to_area_id"),
                QStringLiteral("rule_priority"), QStringLiteral("from_timeframe_group_id"),
                QStringLiteral("to_timeframe_group_id") },
            &legs, &c))
        return;
    for (int r = 0; r < legs.rows.size() && !full(); ++r) {
        // The 0 holds the place of the priority, which integer() sets next. An empty rule_priority
        // stays 0 and so ranks below a rule with priority 1.
        FareLegRule rule { field(legs, r, c["network_id"]), field(legs, r, c["from_area_id"]),
            field(legs, r, c["to_area_id"]), field(legs, r, c["fare_product_id"]), 0, legs.lines[r],
            field(legs, r, c["from_timeframe_group_id"]), field(legs, r, c["to_timeframe_group_id"]) };
        if (!integer(legs, r, c["rule_priority"], QStringLiteral("rule_priority"), &rule.priority))
            continue;
        // Rules bound to a time of day are stored too. FareCalculator skips them, and run() counts
        // them for a note.
        feed_.legRules << rule;
    }

    Table products;
    QHash<QString, int> pc;
    if (load(QStringLiteral("fare_products.txt"), true,
            { QStringLiteral("fare_product_id"), QStringLiteral("amount"), QStringLiteral("currency") },
            { QStringLiteral("rider_category_id"), QStringLiteral("fare_media_id") }, &products, &pc)) {
        for (int r = 0; r < products.rows.size() && !full(); ++r) {
            // The amount starts as 0 and is set by yen() below. A product whose currency or amount
            // is refused is not stored, so no product with a made-up price of 0 gets in.
            FareProduct product { field(products, r, pc["fare_product_id"]),
                field(products, r, pc["rider_category_id"]), field(products, r, pc["fare_media_id"]), 0,
                products.lines[r] };
            if (!currency(products, r, pc["currency"])
                || !yen(products, r, pc["amount"], QStringLiteral("amount"), &product.amount))
                continue;
            feed_.products << product;
        }
    }

    Table areas;
    QHash<QString, int> ac;
    if (load(QStringLiteral("stop_areas.txt"), false,
            { QStringLiteral("area_id"), QStringLiteral("stop_id") }, {}, &areas, &ac)) {
        // Keyed by stop_id, not by stop index. A stop may belong to several areas, so areas are
        // appended and FareCalculator tries them all.
        for (int r = 0; r < areas.rows.size(); ++r)
            feed_.stopAreas[field(areas, r, ac["stop_id"])] << field(areas, r, ac["area_id"]);
    }

    Table media;
    QHash<QString, int> mc;
    if (load(QStringLiteral("fare_media.txt"), false,
            { QStringLiteral("fare_media_id"), QStringLiteral("fare_media_type") }, {}, &media, &mc)) {
        for (int r = 0; r < media.rows.size() && !full(); ++r) {
            int type = 0;
            if (!integer(media, r, mc["fare_media_type"], QStringLiteral("fare_media_type"), &type))
                continue;
            // The number is held between 0 and 4 before the cast, so -1 becomes 0 and 7 becomes 4
            // instead of a value outside that range.
            feed_.media.insert(field(media, r, mc["fare_media_id"]), MediaType(qBound(0, type, 4)));
        }
    }
}

void Reader::translations()
{
    Table t;
    // All columns are kept, because which ones are needed is known only after the header has shown
    // which of two forms the table has.
    if (!table(QStringLiteral("translations.txt"), false, &t))
        return;
    const QString kana = QStringLiteral("ja-Hrkt");
    if (t.column(QStringLiteral("table_name")) >= 0) {
        // The form of the GTFS reference.
        QHash<QString, int> c;
        if (!columns(t,
                { QStringLiteral("table_name"), QStringLiteral("field_name"), QStringLiteral("language"),
                    QStringLiteral("translation") },
                { QStringLiteral("record_id"), QStringLiteral("field_value") }, &c))
            return;
        for (int r = 0; r < t.rows.size(); ++r) {
            // Only phonetic readings of stop names are taken; translations of other tables, fields
            // or languages are passed over without an error.
            if (field(t, r, c["table_name"]) != QLatin1String("stops")
                || field(t, r, c["field_name"]) != QLatin1String("stop_name")
                || field(t, r, c["language"]) != kana)
                continue;
            const QString reading = field(t, r, c["translation"]);
            const QString id = field(t, r, c["record_id"]);
            const QString value = field(t, r, c["field_value"]);
            // A row with a record_id speaks for one stop, one with a field_value for the stops of
            // that name. When both are filled the id decides, and a row with neither is skipped.
            if (!id.isEmpty())
                feed_.readingById.insert(id, reading);
            else if (!value.isEmpty())
                feed_.readingByName.insert(value, reading);
        }
        return;
    }
    // The older form of the Japanese profile: the text itself is the key.
    QHash<QString, int> c;
    if (!columns(
            t, { QStringLiteral("trans_id"), QStringLiteral("lang"), QStringLiteral("translation") }, {}, &c))
        return;
    // This form does not say which table a text belongs to, so readings of texts other than stop
    // names are stored here as well. The key is the written text, as in readingByName above.
    for (int r = 0; r < t.rows.size(); ++r)
        if (field(t, r, c["lang"]) == kana && !field(t, r, c["trans_id"]).isEmpty())
            feed_.readingByName.insert(field(t, r, c["trans_id"]), field(t, r, c["translation"]));
}

// The order follows the references between tables: routes before their networks and before trips,
// trips and stops before stop times. The tables' methods look ids up in indexes that must already
// be filled.
void Reader::run()
{
    agencies();
    routes();
    routeNetworks();
    stops();
    // Stops at errors in the base tables. Otherwise a single dropped route would bring an error
    // for each of its trips, and those for each of their stop times.
    if (!out_.ok())
        return;
    trips();
    if (!out_.ok())
        return;
    // From here on errors do not stop the run, so faults in stop times, fares and translations are
    // gathered in one reading.
    stopTimes();
    classicFares();
    faresV2();
    translations();
    // The rules counted here were read without fault but are not used for prices. They become
    // notes rather than errors, so the feed can still be used.
    int contains = 0;
    for (const FareRule &rule : feed_.fareRules)
        contains += rule.containsId.isEmpty() ? 0 : 1;
    int timed = 0;
    for (const FareLegRule &rule : feed_.legRules)
        timed += rule.timed() ? 1 : 0;
    // The text holds %1 twice, once for each language; a single arg() fills in both places.
    if (timed > 0)
        feed_.notes << QStringLiteral(
            "%1 fare leg rules for certain times of day are not supported and were left out"
            "（時間帯による運賃規則 %1 件は使えないため読み込んでいません）")
                           .arg(timed);
    if (contains > 0)
        feed_.notes << QStringLiteral("%1 fare rules by contains_id are not supported and were left out"
                                      "（contains_id の運賃規則 %1 件は使えないため読み込んでいません）")
                           .arg(contains);
}

} // namespace

// The reader writes straight into `result`. After errors the feed holds just what was read up to
// then, so callers have to look at the errors before using it.
ReadResult readFeed(FeedSource &source)
{
    ReadResult result;
    Reader(source, result).run();
    return result;
}

// Gives the content of each file by its name, in a form that readFeed() takes. Only what a Feed
// holds is written, so other columns and tables of the feed it was read from do not come back.
QMap<QString, QByteArray> writeFeed(const Feed &feed)
{
    QMap<QString, QByteArray> files;
    QVector<QStringList> rows;
    for (const Agency &a : feed.agencies)
        rows << QStringList { a.id, a.name };
    if (!rows.isEmpty())
        files.insert(QStringLiteral("agency.txt"), writeCsv({ "agency_id", "agency_name" }, rows));
    rows.clear();
    for (const Route &r : feed.routes)
        rows << QStringList { r.id, r.agencyId, r.shortName, r.longName, r.networkId };
    // Written even without rows, as are stops, trips and stop times, because the reader requires
    // these four files. The network goes into this table, so networks that came from
    // route_networks.txt need no file of their own.
    files.insert(QStringLiteral("routes.txt"),
        writeCsv({ "route_id", "agency_id", "route_short_name", "route_long_name", "network_id" }, rows));
    rows.clear();
    for (const Stop &s : feed.stops)
        rows << QStringList { s.id, s.name, s.zoneId };
    files.insert(QStringLiteral("stops.txt"), writeCsv({ "stop_id", "stop_name", "zone_id" }, rows));
    rows.clear();
    QVector<QStringList> times;
    // One pass fills two tables: a trip gives one row to `rows` and its stop times go to `times`.
    // Indexes become ids again here, so t.route and st.stop must be valid indexes into the feed's
    // lists.
    for (const Trip &t : feed.trips) {
        rows << QStringList { feed.routes[t.route].id, t.id, t.headsign };
        for (const StopTime &st : t.stopTimes)
            times << QStringList { t.id, feed.stops[st.stop].id, QString::number(st.sequence),
                QString::number(st.pickupType), QString::number(st.dropOffType) };
    }
    files.insert(QStringLiteral("trips.txt"), writeCsv({ "route_id", "trip_id", "trip_headsign" }, rows));
    files.insert(QStringLiteral("stop_times.txt"),
        writeCsv({ "trip_id", "stop_id", "stop_sequence", "pickup_type", "drop_off_type" }, times));
    // The fare rules hang on this condition too, since the reader opens fare_rules.txt only after
    // it has read fare_attributes.txt.
    if (!feed.fareAttributes.isEmpty()) {
        rows.clear();
        for (const FareAttribute &f : feed.fareAttributes)
            rows << QStringList { f.id, QString::number(f.price), kYen };
        files.insert(
            QStringLiteral("fare_attributes.txt"), writeCsv({ "fare_id", "price", "currency_type" }, rows));
        rows.clear();
        for (const FareRule &r : feed.fareRules)
            rows << QStringList { r.fareId, r.routeId, r.originId, r.destinationId, r.containsId };
        files.insert(QStringLiteral("fare_rules.txt"),
            writeCsv({ "fare_id", "route_id", "origin_id", "destination_id", "contains_id" }, rows));
    }
    // One row for each pair of fare and category. No currency column is written; the reader takes
    // its absence as yen.
    if (!feed.categoryPrices.isEmpty()) {
        rows.clear();
        for (auto f = feed.categoryPrices.cbegin(); f != feed.categoryPrices.cend(); ++f)
            for (auto c = f->cbegin(); c != f->cend(); ++c)
                rows << QStringList { f.key(), c.key(), QString::number(c.value()) };
        files.insert(QStringLiteral("fare_rider_categories.txt"),
            writeCsv({ "fare_id", "rider_category_id", "price" }, rows));
    }
    // Has a condition of its own, apart from the leg rules below, just as the reader loads this
    // table whether or not there are leg rules.
    if (!feed.riderCategories.isEmpty()) {
        rows.clear();
        // A category without an age limit gets an empty cell, not 0, as 0 would be read back as a
        // limit.
        for (const RiderCategory &c : feed.riderCategories)
            rows << QStringList { c.id, c.name, c.isDefault ? QStringLiteral("1") : QString(),
                c.maxAge ? QString::number(*c.maxAge) : QString() };
        files.insert(QStringLiteral("rider_categories.txt"),
            writeCsv(
                { "rider_category_id", "rider_category_name", "is_default_fare_category", "max_age" }, rows));
    }
    // Products, areas and media are written only along with leg rules, for the reader does not
    // look at them without fare_leg_rules.txt.
    if (!feed.legRules.isEmpty()) {
        rows.clear();
        for (const FareLegRule &r : feed.legRules)
            rows << QStringList { r.networkId, r.fromAreaId, r.toAreaId, r.productId,
                QString::number(r.priority), r.fromTimeframe, r.toTimeframe };
        files.insert(QStringLiteral("fare_leg_rules.txt"),
            writeCsv({ "network_id", "from_area_id", "to_area_id", "fare_product_id", "rule_priority",
                         "from_timeframe_group_id", "to_timeframe_group_id" },
                rows));
        rows.clear();
        for (const FareProduct &p : feed.products)
            rows << QStringList { p.id, p.riderCategoryId, p.mediaId, QString::number(p.amount), kYen };
        files.insert(QStringLiteral("fare_products.txt"),
            writeCsv(
                { "fare_product_id", "rider_category_id", "fare_media_id", "amount", "currency" }, rows));
        rows.clear();
        // Turns the areas of each stop into single rows again: a stop in two areas gives two rows
        // with the same stop_id.
        for (auto s = feed.stopAreas.cbegin(); s != feed.stopAreas.cend(); ++s)
            for (const QString &area : *s)
                rows << QStringList { area, s.key() };
        files.insert(QStringLiteral("stop_areas.txt"), writeCsv({ "area_id", "stop_id" }, rows));
        rows.clear();
        for (auto m = feed.media.cbegin(); m != feed.media.cend(); ++m)
            rows << QStringList { m.key(), QString::number(int(m.value())) };
        files.insert(
            QStringLiteral("fare_media.txt"), writeCsv({ "fare_media_id", "fare_media_type" }, rows));
    }
    // Readings are written in the newer form, whichever form they were read from.
    rows.clear();
    // The last two cells are record_id and field_value. Readings by id fill the first and those by
    // name the second, which is how translations() sorts them back into the two maps.
    for (auto r = feed.readingById.cbegin(); r != feed.readingById.cend(); ++r)
        rows << QStringList { "stops", "stop_name", "ja-Hrkt", r.value(), r.key(), QString() };
    for (auto r = feed.readingByName.cbegin(); r != feed.readingByName.cend(); ++r)
        rows << QStringList { "stops", "stop_name", "ja-Hrkt", r.value(), QString(), r.key() };
    if (!rows.isEmpty())
        files.insert(QStringLiteral("translations.txt"),
            writeCsv(
                { "table_name", "field_name", "language", "translation", "record_id", "field_value" }, rows));
    return files;
}

} // namespace gtfs
