#pragma once

#include <QString>

// michikaze-fare gtfs: lists the routes of a GTFS feed, or writes one
// route's fare, child, IC and announcement files and readings.
struct GtfsOptions {
    QString feed;
    bool list = false;
    QString route;
    QString trip;
    QString number;
    QString outputDir;
};

int runGtfs(const GtfsOptions &options);
