/*
 * Lists what routes a feed offers and turns one trip into the stops, tickets, fare tables,
 * announcements and readings of a RouteImport. importRoute first settles on a trip and checks its
 * length, then numbers the tickets, because a boarding stop's ticket decides the column its fares
 * go to. Fares, announcements, readings and a summary for the user follow from that. mergeReadings
 * adds name and reading pairs to the text of an existing readings.csv. Nothing is kept between
 * calls, and stops, routes and trips are passed around as indexes into the Feed, which must be
 * valid.
 */
#include "core/gtfs/RouteImport.h"

#include "core/fare/FareCheck.h"
#include "core/text/Cp932.h"
#include "core/text/Lines.h"

#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <climits>

namespace gtfs {

namespace {

// Each kind of remark names this many places, then counts the rest.
constexpr int kPlacesShown = 8;

// Ten places give the first eight, then "; … 2 more".
QString places(const QStringList &list)
{
    QString text = list.mid(0, kPlacesShown).join(QStringLiteral("; "));
    if (list.size() > kPlacesShown)
        text += QStringLiteral("; … %1 more").arg(list.size() - kPlacesShown);
    return text;
}

} // namespace

// Groups the trips of each route by their stops and where one can board. Trips that differ only in
// headsign or dropOffType fall into one pattern.
QVector<RouteListing> listRoutes(const Feed &feed)
{
    QVector<RouteListing> listings(feed.routes.size());
    // For each route, signature to index in listing.patterns. The indexes hold only while patterns
    // are appended, so sorting has to wait until all trips are in.
    QVector<QHash<QString, int>> patternOf(feed.routes.size());
    for (int r = 0; r < feed.routes.size(); ++r)
        listings[r].route = r;
    for (int t = 0; t < feed.trips.size(); ++t) {
        const Trip &trip = feed.trips[t];
        RouteListing &listing = listings[trip.route];
        ++listing.tripCount;
        Pattern pattern;
        QString signature;
        for (const StopTime &st : trip.stopTimes) {
            pattern.stops << st.stop;
            pattern.boarding << (st.pickupType != 1);
            // The character after each index both separates and marks: stops 1 and 12 give
            // "1,12,", stops 11 and 2 give "11,2,", and "1x12," means no boarding at the first.
            signature += QString::number(st.stop) + (st.pickupType == 1 ? u'x' : u',');
        }
        const auto found = patternOf[trip.route].constFind(signature);
        if (found != patternOf[trip.route].constEnd()) {
            ++listing.patterns[*found].tripCount;
            continue;
        }
        // The first trip in file order stands for the pattern; later ones only raise its count.
        pattern.trip = t;
        pattern.tripCount = 1;
        patternOf[trip.route].insert(signature, int(listing.patterns.size()));
        listing.patterns << pattern;
    }
    // Patterns with the most stops come first, then those with the most trips. The stable sort
    // leaves equal ones in file order.
    for (RouteListing &listing : listings)
        std::stable_sort(
            listing.patterns.begin(), listing.patterns.end(), [](const Pattern &a, const Pattern &b) {
                if (a.stops.size() != b.stops.size())
                    return a.stops.size() > b.stops.size();
                return a.tripCount > b.tripCount;
            });
    return listings;
}

// Asks for the adult fare of each pair a passenger could ride, from a stop with boarding to any
// later one, and gives up at the first without a fare. A pattern of fewer than two stops has no
// pairs and counts as covered.
bool faresCover(const Feed &feed, int route, const Pattern &pattern)
{
    const FareCalculator fares(feed, route);
    for (int i = 0; i + 1 < pattern.stops.size(); ++i) {
        if (!pattern.boarding[i])
            continue;
        for (int j = i + 1; j < pattern.stops.size(); ++j)
            if (!fares.fare(Rider::Adult, pattern.stops[i], pattern.stops[j]).yen)
                return false;
    }
    return true;
}

// Gives a number only when the whole short name is one: "１２" gives 12 and "007" gives 7, while
// "12A", "0" and "123456" give nothing.
std::optional<int> routeNumber(const Route &route)
{
    // Japanese feeds write route numbers in full-width digits too.
    QString name = route.shortName;
    for (QChar &c : name)
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
    // Five digits at most also keep toInt from overflowing.
    if (name.isEmpty() || name.size() > 5
        || !std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int n = name.toInt();
    return n >= 1 && n <= 99999 ? std::optional<int>(n) : std::nullopt;
}

// Names A, B, C with destination D give このバスは、D行きです。, then 次は、Bです。 and 終点、Cです。 The first stop is
// not announced, since the bus starts there. An empty destination would leave a bare 行き, so
// importRoute passes the last stop's name when there is no headsign.
QVector<TapeItem> announcements(const QStringList &names, const QString &destination)
{
    // The announcement file has no escape for a double quote.
    const auto clean = [](QString text) { return text.replace(u'"', QChar(0x201D)); };
    QVector<TapeItem> tape;
    QString to = clean(destination);
    // A loop's headsign names the loop (市役所循環), not a place to go to.
    if (!to.endsWith(QStringLiteral("行き")) && !to.endsWith(QStringLiteral("行"))
        && !to.endsWith(QStringLiteral("循環")))
        to += QStringLiteral("行き");
    tape << TapeItem { QStringLiteral("このバスは、%1です。").arg(to), 0, 0 };
    for (int k = 1; k < names.size(); ++k) {
        const bool last = k + 1 == names.size();
        tape << TapeItem {
            (last ? QStringLiteral("終点、%1です。") : QStringLiteral("次は、%1です。")).arg(clean(names[k])),
            1, 1
        };
    }
    return tape;
}

namespace {

// A trip's stops as the fare file lists them.
struct Line {
    // Indexes into Feed::stops.
    QVector<int> stops;
    // Runs parallel to stops; 0 where no ticket is issued.
    QVector<qint16> tickets;
};

// Makes one record for each stop as the place to get off, with the fares from earlier stops in the
// columns of their tickets. With tickets 1, 2, 0, the third record has the fare from the first
// stop in Fare[0] and from the second in Fare[1]. `missing` and `ambiguous` may be null when the
// caller wants no list.
QVector<FareRecord> fareRecords(const Feed &feed, const Line &line, const FareCalculator &fares, Rider rider,
    QStringList *missing, QStringList *ambiguous)
{
    const int n = int(line.stops.size());
    QVector<FareRecord> records(n);
    for (int j = 0; j < n; ++j) {
        FareRecord &record = records[j];
        record.Chimei = feed.stops[line.stops[j]].name;
        record.SeiriNum = line.tickets[j];
        for (int i = 0; i < j; ++i) {
            const int ticket = line.tickets[i];
            // Stops without a ticket, or with one past the last column, have no place in the
            // record. This must come before ticket - 1 is used as an index.
            if (ticket < 1 || ticket > kFareColumns)
                continue;
            const FareCalculator::Answer answer = fares.fare(rider, line.stops[i], line.stops[j]);
            if (!answer.yen) {
                if (missing)
                    *missing << QStringLiteral("%1 %2 → %3 %4")
                                    .arg(i + 1)
                                    .arg(feed.stops[line.stops[i]].name)
                                    .arg(j + 1)
                                    .arg(feed.stops[line.stops[j]].name);
                // The column is left as the record starts out. The lists number stops from 1, as
                // the user counts them.
                continue;
            }
            // An ambiguous fare is listed but still written below.
            if (answer.ambiguous && ambiguous)
                *ambiguous << QStringLiteral("%1 %2 → %3 %4")
                                  .arg(i + 1)
                                  .arg(feed.stops[line.stops[i]].name)
                                  .arg(j + 1)
                                  .arg(feed.stops[line.stops[j]].name);
            record.Fare[size_t(ticket - 1)] = qint16(*answer.yen);
        }
    }
    return records;
}

} // namespace

// Nothing, with `error` set, when the route or trip cannot be used. An empty `tripId` means the
// route's trip with the most stops.
std::optional<RouteImport> importRoute(
    const Feed &feed, const QString &routeId, const QString &tripId, QString *error)
{
    const int route = feed.routeIndex.value(routeId, -1);
    if (route < 0) {
        *error = QStringLiteral("no route %1 in the feed（系統 %1 はフィードにありません）").arg(routeId);
        return std::nullopt;
    }
    int trip = -1;
    // The search covers the trips of all routes, so that a trip of another route gets a message of
    // its own instead of passing for unknown.
    if (!tripId.isEmpty()) {
        for (int t = 0; t < feed.trips.size() && trip < 0; ++t)
            if (feed.trips[t].id == tripId)
                trip = t;
        if (trip < 0) {
            *error = QStringLiteral("no trip %1 in the feed（便 %1 はフィードにありません）").arg(tripId);
            return std::nullopt;
        }
        if (feed.trips[trip].route != route) {
            *error = QStringLiteral("trip %1 belongs to route %2, not %3（便 %1 は系統 %2 の便です）")
                         .arg(tripId, feed.routes[feed.trips[trip].route].id, routeId);
            return std::nullopt;
        }
    } else {
        // Only a longer trip replaces the one held, so among equals the first in file order wins.
        // The test for trip < 0 comes first because it guards the index after it.
        for (int t = 0; t < feed.trips.size(); ++t)
            if (feed.trips[t].route == route
                && (trip < 0 || feed.trips[t].stopTimes.size() > feed.trips[trip].stopTimes.size()))
                trip = t;
        if (trip < 0) {
            *error = QStringLiteral("route %1 has no trips（系統 %1 には便がありません）").arg(routeId);
            return std::nullopt;
        }
    }
    const Trip &chosen = feed.trips[trip];
    const int n = int(chosen.stopTimes.size());
    if (n < 2) {
        *error = QStringLiteral("trip %1 has %2 stops; a route needs two or more（停留所が2つ以上必要です）")
                     .arg(chosen.id)
                     .arg(n);
        return std::nullopt;
    }
    // fareRecords makes one record for each stop, so the number of rows limits the length of the
    // trip.
    if (n > kFareRows) {
        *error = QStringLiteral("trip %1 has %2 stops; the simulator takes at most %3"
                                "（停留所が%2あります。シミュレーターは%3まで）")
                     .arg(chosen.id)
                     .arg(n)
                     .arg(kFareRows);
        return std::nullopt;
    }

    RouteImport out;
    out.tripId = chosen.id;
    out.headsign = chosen.headsign;
    Line line;
    QStringList noBoarding;
    // The number the next boarding stop gets. Five stops with no boarding at the second get the
    // tickets 1, 0, 2, 3, 0.
    int nextTicket = 1;
    for (int k = 0; k < n; ++k) {
        const StopTime &st = chosen.stopTimes[k];
        line.stops << st.stop;
        // Nobody boards at the end of the trip, so the terminus issues no
        // ticket either.
        const bool boards = st.pickupType != 1 && k + 1 < n;
        // The last stop is left out of this remark, as having no boarding is normal there.
        if (!boards && k + 1 < n)
            noBoarding << QStringLiteral("%1 %2").arg(k + 1).arg(feed.stops[st.stop].name);
        line.tickets << qint16(boards ? nextTicket++ : 0);
        out.names << feed.stops[st.stop].name;
        out.stopIds << feed.stops[st.stop].id;
    }
    out.tickets = line.tickets;

    const FareCalculator fares(feed, route);
    // Only the adult pass collects the pairs without a fare and the ambiguous ones; the child and
    // IC passes would mostly repeat the same places.
    out.adult = fareRecords(feed, line, fares, Rider::Adult, &out.pairsWithoutFare, &out.ambiguousPairs);
    // When the feed has no such fares the table stays empty, and the summary takes an empty table
    // to mean none.
    if (fares.has(Rider::Child))
        out.child = fareRecords(feed, line, fares, Rider::Child, nullptr, nullptr);
    if (fares.has(Rider::Ic))
        out.ic = fareRecords(feed, line, fares, Rider::Ic, nullptr, nullptr);
    const QString destination = chosen.headsign.isEmpty() ? out.names.last() : chosen.headsign;
    out.tape = announcements(out.names, destination);

    // Holds spellings, not stop ids: stops sharing a name, such as both ends of a loop, give one
    // entry. The first stop with a spelling settles whether it has a reading.
    QSet<QString> seen;
    QStringList withoutReading;
    for (int k = 0; k < n; ++k) {
        const Stop &stop = feed.stops[line.stops[k]];
        const QString reading = feed.reading(stop);
        // Spelled as the announcements hold the name, a character code page
        // 932 lacks written as they write it.
        const QString spelling = cp932::decode(cp932::encode(stop.name));
        if (reading.isEmpty()) {
            if (!seen.contains(spelling))
                withoutReading << stop.name;
        } else if (!seen.contains(spelling)) {
            out.readings << qMakePair(spelling, reading);
        }
        seen.insert(spelling);
    }

    // The summary, most important first.
    QStringList &s = out.summary;
    const Route &r = feed.routes[route];
    // simplified() closes the gaps left by an empty short or long name.
    s << QStringLiteral("route %1 %2 %3, trip %4 to %5（系統 %1、便 %4、%5 行き）")
             .arg(r.id, r.shortName, r.longName, chosen.id, destination)
             .simplified();
    const int tickets
        = int(std::count_if(line.tickets.begin(), line.tickets.end(), [](qint16 t) { return t > 0; }));
    s << QStringLiteral("stops: %1, tickets: %2（停留所 %1、整理券 %2）").arg(n).arg(tickets);
    if (!noBoarding.isEmpty())
        s << QStringLiteral("no boarding, no ticket (%1): %2（乗車できない停留所）")
                 .arg(noBoarding.size())
                 .arg(places(noBoarding));
    // Looks only at columns fareRecords can have filled. A fare of 0 means none and is passed
    // over, so high stays 0 exactly when no fare was found, and the INT_MAX in low is never shown.
    int low = INT_MAX, high = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < j; ++i)
            if (line.tickets[i] >= 1 && line.tickets[i] <= kFareColumns) {
                const int fare = out.adult[j].Fare[size_t(line.tickets[i] - 1)];
                if (fare > 0) {
                    low = qMin(low, fare);
                    high = qMax(high, fare);
                }
            }
    s << (high > 0 ? QStringLiteral("fares: %1–%2 yen（運賃 %1～%2 円）").arg(low).arg(high)
                   : QStringLiteral("fares: none（運賃なし）"));
    s << QStringLiteral("fare model: %1（運賃の表: %1）")
             .arg(fares.usesFaresV2() ? QStringLiteral("Fares v2")
                                      : QStringLiteral("fare_attributes + fare_rules"));
    if (!out.pairsWithoutFare.isEmpty())
        s << QStringLiteral("pairs without a fare, left as no fare (0) (%1): %2（運賃のない区間。0 のまま）")
                 .arg(out.pairsWithoutFare.size())
                 .arg(places(out.pairsWithoutFare));
    if (!out.ambiguousPairs.isEmpty())
        s << QStringLiteral(
            "ambiguous, the first rule in file order taken (%1): %2（運賃規則が複数ある区間）")
                 .arg(out.ambiguousPairs.size())
                 .arg(places(out.ambiguousPairs));
    s << (out.child.isEmpty() ? QStringLiteral("child fares: none in the feed（小児運賃: なし）")
                              : QStringLiteral("child fares: rider category %1（小児運賃: 乗客区分 %1）")
                                    .arg(fares.childCategory()));
    s << (out.ic.isEmpty() ? QStringLiteral("IC fares: none in the feed（IC運賃: なし）")
                           : QStringLiteral("IC fares: from the transit card products（IC運賃: あり）"));
    if (feed.hasFaresV2() && feed.hasClassicFares())
        s << QStringLiteral("fare_attributes.txt not used: the feed has Fares v2（Fares v2 "
                            "を使い、fare_attributes.txt は使っていません）");
    QStringList scrolls, unencodable, halfWidth;
    for (int k = 0; k < n; ++k) {
        const QString &name = out.names[k];
        int bad = -1;
        const QByteArray bytes = cp932::encode(name, &bad);
        const QString place = QStringLiteral("%1 %2").arg(k + 1).arg(name);
        // Measured in bytes of code page 932, where a kanji or full-width kana takes two, and not
        // in characters.
        if (farecheck::nameScrolls(int(bytes.size())))
            scrolls << place;
        if (bad >= 0) {
            QString chars;
            // Goes by code points, so that a character outside the basic plane is tested whole and
            // not as two surrogates. `bad` is used again for each, which counts on encode setting
            // it at every call.
            for (const char32_t c : name.toUcs4()) {
                const QString one = QString::fromUcs4(&c, 1);
                if (cp932::encode(one, &bad), bad >= 0)
                    chars += one;
            }
            unencodable << QStringLiteral("%1 (%2 → ?)").arg(place, chars);
        }
        // Matches ASCII digits only; full-width ones do not raise this remark.
        if (std::any_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            halfWidth << place;
    }
    if (!scrolls.isEmpty())
        s << QStringLiteral(
            "names longer than the display, shown scrolling (%1): %2（スクロール表示になる名前）")
                 .arg(scrolls.size())
                 .arg(places(scrolls));
    if (!unencodable.isEmpty())
        s << QStringLiteral(
            "characters code page 932 lacks, written as ? (%1): %2（Shift-JIS にない文字は ? に）")
                 .arg(unencodable.size())
                 .arg(places(unencodable));
    if (!halfWidth.isEmpty())
        s << QStringLiteral("half-width digits, which the stop-name display may not show as meant (%1): %2"
                            "（半角数字を含む名前。そのまま残しています）")
                 .arg(halfWidth.size())
                 .arg(places(halfWidth));
    // nextTicket is one past the last ticket issued. Fares from the stops beyond kFareColumns were
    // skipped in fareRecords, so the user is told here.
    if (nextTicket - 1 > kFareColumns)
        s << QStringLiteral(
            "tickets above %1 have no fare column（整理券 %1 番より後は運賃の列がありません）")
                 .arg(kFareColumns);
    // Both counts go by distinct spelling, so a name that occurs twice in the trip counts once.
    s << QStringLiteral("readings: %1 of %2 names（よみ %1／%2）").arg(out.readings.size()).arg(seen.size());
    if (!withoutReading.isEmpty())
        s << QStringLiteral("names without an official reading (%1): %2（公式のよみがない名前）")
                 .arg(withoutReading.size())
                 .arg(places(withoutReading));
    for (const QString &note : feed.notes)
        s << note;
    return out;
}

namespace {

// Takes the hiragana and katakana blocks, including the long vowel mark ー. Half-width katakana
// lies outside them and is refused, as is an empty text.
bool isKana(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A0 && u <= 0x30FF);
        if (!kana)
            return false;
    }
    return true;
}

} // namespace

// Adds to the list without changing entries already there. False only when `existing` is not
// UTF-8, and then `merged` and `notes` are left untouched.
bool mergeReadings(const QByteArray &existing, const QVector<QPair<QString, QString>> &readings,
    QByteArray *merged, QStringList *notes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(existing);
    if (decoder.hasError())
        return false;
    QHash<QString, QString> known;
    // Splits at the first comma: the name is before it, the rest is the reading. When a name
    // occurs twice, the later line is the one compared with.
    for (const textlines::NumberedLine &line : textlines::listLines(text))
        known.insert(line.text.section(u',', 0, 0).trimmed(), line.text.section(u',', 1).trimmed());
    // Otherwise the first new entry would be joined to the end of the last line. An empty list
    // gets no blank line.
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    int added = 0;
    for (const auto &[name, published] : readings) {
        // Feeds space the words of a reading; the list takes kana only.
        QString reading = published;
        // Done before the comparison, so that a reading which differs from the list only by its
        // spaces raises no note.
        reading.remove(u' ').remove(QChar(0x3000));
        if (known.contains(name)) {
            if (known.value(name) != reading)
                *notes << QStringLiteral("readings.csv keeps its own reading of %1 (%2, the feed says %3)"
                                         "（readings.csv のよみを残しました）")
                              .arg(name, known.value(name), reading);
            continue;
        }
        // A comma would cut the name short when the list is read again.
        if (name.contains(u',') || name.startsWith(u'#')) {
            *notes << QStringLiteral(
                "%1: a name readings.csv cannot hold, left out（readings.csv に書けない名前）")
                          .arg(name);
            continue;
        }
        if (!isKana(reading)) {
            *notes << QStringLiteral("%1: the reading %2 is not kana, left out（よみがかなではありません）")
                          .arg(name, reading);
            continue;
        }
        text += name + u',' + reading + u'\n';
        // A name that comes again in `readings` now counts as known, so it is not written twice.
        known.insert(name, reading);
        ++added;
    }
    *notes << QStringLiteral("readings.csv: %1 added, %2 in all（よみ %1 件を追加）")
                  .arg(added)
                  .arg(known.size());
    *merged = text.toUtf8();
    return true;
}

} // namespace gtfs
