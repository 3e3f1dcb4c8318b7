/*
 * Lists the fare columns a route uses by walking its stops in order and keeping each ticket number
 * where it first appears.
 */
#include "core/editor/RouteContent.h"

#include "core/fare/FareChart.h"

#include <array>

QVector<ChartColumn> chartColumns(const RouteContent &content)
{
    QVector<ChartColumn> columns;
    std::array<bool, kFareColumns> seen {};
    for (int s = 0; s < content.stops(); ++s) {
        const int t = content.records.at(s).SeiriNum;
        // The column test comes first because t - 1 indexes the array.
        if (!farechart::hasColumn(t) || seen[size_t(t - 1)])
            continue;
        seen[size_t(t - 1)] = true;
        columns << ChartColumn { t, s };
    }
    return columns;
}
