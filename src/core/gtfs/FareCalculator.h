#pragma once

#include "core/gtfs/Feed.h"

#include <QHash>
#include <QString>
#include <optional>

namespace gtfs {

// Whose fare: the adult's in cash, the child's in cash, the adult's on a
// transit card (IC).
enum class Rider { Adult, Child, Ic };

// The fares of one route of a feed between two of its stops, from the
// classic tables (fare_attributes.txt and fare_rules.txt: the route's own
// rules first, then those without a route; by origin and destination zone)
// or, when the feed has them, from Fares v2 (fare_leg_rules.txt between the
// stops' areas, the highest rule_priority first, the product for the rider
// category and fare medium). Where several rules fit a pair equally well the
// first in file order counts, and the pair is marked ambiguous when they
// disagree.
class FareCalculator {
public:
    FareCalculator(const Feed &feed, int route);

    bool usesFaresV2() const { return v2_; }
    // Whether the feed has any fare for `rider` at all.
    bool has(Rider rider) const;
    // The rider category taken for children, for the summary.
    QString childCategory() const { return childCategory_; }

    struct Answer {
        std::optional<int> yen;
        bool ambiguous = false;
    };
    // From stop `from` to stop `to` (indexes into Feed::stops).
    Answer fare(Rider rider, int from, int to) const;

private:
    Answer classic(Rider rider, int from, int to) const;
    Answer faresV2(Rider rider, int from, int to) const;
    std::optional<int> classicPrice(Rider rider, const QString &fareId) const;
    std::optional<int> productPrice(Rider rider, const QString &productId) const;
    bool productFor(Rider rider, const FareProduct &product) const;

    const Feed &feed_;
    const Route &route_;
    bool v2_ = false;
    QString childCategory_;
    QString defaultCategory_;
    // Rules by "origin\x1fdestination" (areas for Fares v2), those for the
    // route only; empty parts match any zone.
    QHash<QString, QVector<int>> rules_;
    QHash<QString, QVector<int>> products_;
    mutable QHash<QString, Answer> cache_;
};

} // namespace gtfs
