#pragma once

#include "core/editor/RouteDocument.h"

#include <QVector>

// Rules that fill the whole triangle of a chart at once: every fare from
// an earlier stop that issues a ticket to each later stop.
namespace farefill {

// 対キロ区間制: the base fare up to the base distance, then `perKm` yen for
// every kilometre started beyond it. `kmPosts` holds each stop's kilometre
// post, in stop order.
struct ByDistance {
    int baseFare = 180;
    double baseKm = 3.0;
    int perKm = 20;
};

int fareByDistance(const ByDistance &rule, double km);

QVector<RouteDocument::Cell> byDistance(
    const RouteContent &content, const QVector<double> &kmPosts, const ByDistance &rule);

// The same fare from every stop to every later stop.
QVector<RouteDocument::Cell> uniform(const RouteContent &content, int fare);

} // namespace farefill
