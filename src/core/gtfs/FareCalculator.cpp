/*
 * Prices a ride between two stops of one route for an adult, a child or an IC rider. The
 * constructor chooses the rider categories and files the rules that can apply to the route under
 * origin and destination keys. fare() looks up the keys that fit a pair of stops, ranks the rules
 * found and remembers the answer. v2_ is set once and decides whether zones or areas are used. The
 * feed is held by reference, and rules_ and products_ hold indexes into its lists, so it must
 * outlive the calculator and stay unchanged.
 */
#include "core/gtfs/FareCalculator.h"

#include <QStringList>
#include <algorithm>
#include <climits>

namespace gtfs {

namespace {

// Keeps the parts of a key apart: without it the pairs "1", "23" and "12", "3" would both give
// "123".
const QChar kSeparator(0x1F);

QString key(const QString &a, const QString &b)
{
    return a + kSeparator + b;
}

bool looksChild(const QString &text)
{
    return text.contains(QStringLiteral("小児")) || text.contains(QStringLiteral("子供"))
        || text.contains(QStringLiteral("こども")) || text.contains(QStringLiteral("子ども"))
        || text.contains(QStringLiteral("child"), Qt::CaseInsensitive);
}

} // namespace

FareCalculator::FareCalculator(const Feed &feed, int route)
    : feed_(feed)
    , route_(feed.routes.at(route))
    , v2_(feed.hasFaresV2())
{
    for (const RiderCategory &c : feed.riderCategories) {
        if (c.isDefault && defaultCategory_.isEmpty())
            defaultCategory_ = c.id;
        // The first match in file order wins. A maximum age of 12 still counts as a child, 13 does
        // not.
        if (childCategory_.isEmpty() && !c.isDefault
            && (looksChild(c.name) || looksChild(c.id) || (c.maxAge && *c.maxAge <= 12)))
            childCategory_ = c.id;
    }
    if (childCategory_.isEmpty() && !v2_) {
        // fare_rider_categories.txt without a table of the categories.
        // The first by name, so that the choice does not hang on the order
        // of a hash.
        QStringList ids;
        for (const auto &prices : feed.categoryPrices)
            for (auto c = prices.cbegin(); c != prices.cend(); ++c)
                if (looksChild(c.key()))
                    ids << c.key();
        std::sort(ids.begin(), ids.end());
        if (!ids.isEmpty())
            childCategory_ = ids.first();
    }
    if (v2_) {
        for (int i = 0; i < feed.legRules.size(); ++i) {
            const FareLegRule &r = feed.legRules[i];
            if ((r.networkId.isEmpty() || r.networkId == route_.networkId) && !r.timed())
                rules_[key(r.fromAreaId, r.toAreaId)] << i;
        }
        // Several products may share an id and differ in rider category or medium, hence a list
        // for each id, in file order.
        for (int i = 0; i < feed.products.size(); ++i)
            products_[feed.products[i].id] << i;
    } else {
        for (int i = 0; i < feed.fareRules.size(); ++i) {
            const FareRule &r = feed.fareRules[i];
            if (r.containsId.isEmpty() && (r.routeId.isEmpty() || r.routeId == route_.id))
                rules_[key(r.originId, r.destinationId)] << i;
        }
    }
}

bool FareCalculator::has(Rider rider) const
{
    if (!v2_) {
        if (rider == Rider::Adult)
            return feed_.hasClassicFares();
        if (rider == Rider::Child && !childCategory_.isEmpty())
            for (const auto &prices : feed_.categoryPrices)
                if (prices.contains(childCategory_))
                    return true;
        return false;
    }
    for (const FareProduct &p : feed_.products)
        if (productFor(rider, p))
            return true;
    return false;
}

FareCalculator::Answer FareCalculator::fare(Rider rider, int from, int to) const
{
    // The direction is part of the key, so 3 to 5 and 5 to 3 are kept apart. fare() is const but
    // writes to cache_, so calls from several threads at once need a lock outside.
    const QString k
        = QString::number(int(rider)) + kSeparator + QString::number(from) + kSeparator + QString::number(to);
    const auto cached = cache_.constFind(k);
    if (cached != cache_.constEnd())
        return *cached;
    const Answer answer = v2_ ? faresV2(rider, from, to) : classic(rider, from, to);
    cache_.insert(k, answer);
    return answer;
}

std::optional<int> FareCalculator::classicPrice(Rider rider, const QString &fareId) const
{
    if (rider == Rider::Ic)
        return std::nullopt;
    // A child's price comes from the category prices alone; there is no falling back to the
    // adult's.
    if (rider == Rider::Child) {
        const auto prices = feed_.categoryPrices.constFind(fareId);
        if (prices == feed_.categoryPrices.constEnd() || !prices->contains(childCategory_))
            return std::nullopt;
        return prices->value(childCategory_);
    }
    // value() would give 0, the first fare, for an unknown id. This relies on the reader keeping
    // only rules whose fare_id is in fareIndex.
    return feed_.fareAttributes.at(feed_.fareIndex.value(fareId)).price;
}

FareCalculator::Answer FareCalculator::classic(Rider rider, int from, int to) const
{
    const QString &a = feed_.stops.at(from).zoneId;
    const QString &b = feed_.stops.at(to).zoneId;
    // The rules that fit: naming both zones, the origin only, the
    // destination only, neither.
    const QString keys[] = { key(a, b), key(a, QString()), key(QString(), b), key(QString(), QString()) };
    // A stop without a zone makes some of the four keys equal, so the same rules would be gathered
    // twice without this test.
    const bool usable[] = { !a.isEmpty() && !b.isEmpty(), !a.isEmpty(), !b.isEmpty(), true };
    QVector<int> fitting;
    for (int kind = 0; kind < 4; ++kind) {
        if (!usable[kind])
            continue;
        const auto found = rules_.constFind(keys[kind]);
        if (found != rules_.constEnd())
            fitting += *found;
    }
    // The route's own rules before those for any route, then rules naming
    // both zones before those naming one or none; file order last.
    const auto rank = [this](int i) {
        const FareRule &r = feed_.fareRules.at(i);
        const int named = (r.originId.isEmpty() ? 0 : 1) + (r.destinationId.isEmpty() ? 0 : 1);
        // Lower is better: 0 for the route's own rule with both zones, 2 for its own with none, 10
        // for a general rule with both, 12 for a general one with none.
        return (r.routeId.isEmpty() ? 10 : 0) + (2 - named);
    };
    int bestRank = INT_MAX;
    // The best rank is settled before prices are looked up, so a best rule without a price for the
    // rider leaves the answer empty.
    for (int i : fitting)
        bestRank = qMin(bestRank, rank(i));
    Answer answer;
    int firstLine = INT_MAX;
    bool any = false;
    for (int i : fitting) {
        if (rank(i) != bestRank)
            continue;
        const FareRule &r = feed_.fareRules.at(i);
        const std::optional<int> price = classicPrice(rider, r.fareId);
        if (any && price != answer.yen)
            answer.ambiguous = true;
        if (r.line < firstLine) {
            answer.yen = price;
            firstLine = r.line;
        }
        any = true;
    }
    return answer;
}

// An IC rider needs a transit card product; the others take paper, no medium or an unknown medium
// id. Without a default category, adults and IC riders accept any category but the child's.
bool FareCalculator::productFor(Rider rider, const FareProduct &p) const
{
    const MediaType media
        = p.mediaId.isEmpty() ? MediaType::None : feed_.media.value(p.mediaId, MediaType::None);
    if (rider == Rider::Ic) {
        if (media != MediaType::TransitCard)
            return false;
    } else if (media != MediaType::None && media != MediaType::Paper) {
        return false;
    }
    if (rider == Rider::Child)
        return !childCategory_.isEmpty() && p.riderCategoryId == childCategory_;
    return p.riderCategoryId.isEmpty() || p.riderCategoryId == defaultCategory_
        || (defaultCategory_.isEmpty() && p.riderCategoryId != childCategory_);
}

std::optional<int> FareCalculator::productPrice(Rider rider, const QString &productId) const
{
    for (int i : products_.value(productId))
        if (productFor(rider, feed_.products.at(i)))
            return feed_.products.at(i).amount;
    return std::nullopt;
}

FareCalculator::Answer FareCalculator::faresV2(Rider rider, int from, int to) const
{
    const QVector<QString> fromAreas = feed_.stopAreas.value(feed_.stops.at(from).id);
    const QVector<QString> toAreas = feed_.stopAreas.value(feed_.stops.at(to).id);
    QVector<int> candidates;
    const auto gather = [&](const QString &a, const QString &b) {
        const auto found = rules_.constFind(key(a, b));
        if (found != rules_.constEnd())
            candidates += *found;
    };
    for (const QString &a : fromAreas) {
        for (const QString &b : toAreas)
            gather(a, b);
        gather(a, QString());
    }
    for (const QString &b : toAreas)
        gather(QString(), b);
    gather(QString(), QString());
    // The highest priority, then rules naming both areas, then file order;
    // rules giving no product for the rider do not count.
    const auto rank = [this](int i) {
        const FareLegRule &r = feed_.legRules.at(i);
        const int named = (r.fromAreaId.isEmpty() ? 0 : 1) + (r.toAreaId.isEmpty() ? 0 : 1);
        // Pairs compare by their first part, then the second: priority 5 with one area gives (-5,
        // 1) and beats priority 0 with both areas, (0, 0).
        return qMakePair(-r.priority, 2 - named);
    };
    Answer answer;
    QPair<int, int> bestRank(INT_MAX, INT_MAX);
    int firstLine = INT_MAX;
    for (int i : candidates) {
        const std::optional<int> price = productPrice(rider, feed_.legRules.at(i).productId);
        if (!price)
            continue;
        const QPair<int, int> r = rank(i);
        const int line = feed_.legRules.at(i).line;
        if (r < bestRank) {
            bestRank = r;
            // Starting afresh also clears the ambiguous mark, since disagreement among lower rules
            // no longer matters.
            answer = Answer { price, false };
            firstLine = line;
        } else if (r == bestRank) {
            if (price != answer.yen)
                answer.ambiguous = true;
            if (line < firstLine) {
                answer.yen = price;
                firstLine = line;
            }
        }
    }
    return answer;
}

} // namespace gtfs
