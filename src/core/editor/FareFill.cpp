/*
 * Builds the list of fare cells for a whole chart from a rule giving the fare between two stops.
 * Both fills hand their rule to one template that walks the pairs of stops; they return a list and
 * leave the route unchanged.
 */
#include "core/editor/FareFill.h"

#include "core/fare/FareChart.h"

#include <algorithm>
#include <cmath>

namespace {

// Kilometres a float sum of posts leaves just above a whole number still
// count as that number.
constexpr double kKmTolerance = 1e-9;

template <typename FareOf> QVector<RouteDocument::Cell> fill(const RouteContent &content, FareOf fareOf)
{
    QVector<RouteDocument::Cell> cells;
    for (int r = 1; r < content.stops(); ++r)
        for (int j = 0; j < r; ++j) {
            // The boarding stop's ticket picks the column, the later stop the row. Stops sharing a
            // ticket yield the same cell repeatedly, the nearest boarding stop last, and setFares
            // lets the last one win.
            const int ticket = content.records.at(j).SeiriNum;
            if (farechart::hasColumn(ticket))
                cells << RouteDocument::Cell { r, ticket, qint16(std::clamp(fareOf(j, r), -32768, 32767)) };
        }
    return cells;
}

} // namespace

namespace farefill {

int fareByDistance(const ByDistance &rule, double km)
{
    if (km <= rule.baseKm + kKmTolerance)
        return rule.baseFare;
    // With the default rule, 4.2 km is 1.2 km beyond the base, which rounds up to 2, so the fare
    // is 180 + 2 * 20 = 220.
    return rule.baseFare + rule.perKm * int(std::ceil(km - rule.baseKm - kKmTolerance));
}

QVector<RouteDocument::Cell> byDistance(
    const RouteContent &content, const QVector<double> &kmPosts, const ByDistance &rule)
{
    return fill(content, [&](int from, int to) {
        // The absolute difference lets posts fall as well as rise along the route; a stop without
        // a post counts as 0.
        const double km = std::abs(kmPosts.value(to) - kmPosts.value(from));
        return fareByDistance(rule, km);
    });
}

QVector<RouteDocument::Cell> uniform(const RouteContent &content, int fare)
{
    return fill(content, [fare](int, int) { return fare; });
}

} // namespace farefill
