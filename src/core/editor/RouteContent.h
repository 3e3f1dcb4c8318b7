#pragma once

#include "core/fare/FareRecord.h"

#include <QByteArray>
#include <QVector>

// What a fare file holds: its stops and each name as its bytes in the file.
struct RouteContent {
    QVector<FareRecord> records;
    QVector<QByteArray> nameBytes; // parallel to records

    int stops() const { return int(records.size()); }
    bool operator==(const RouteContent &o) const { return records == o.records && nameBytes == o.nameBytes; }
    bool operator!=(const RouteContent &o) const { return !(*this == o); }
};

// The columns of the triangular chart: one per ticket number 1..150 that a
// stop issues, in the order of the first stop issuing it.
struct ChartColumn {
    int ticket = 0; // the fare column Fare(ticket)
    int firstStop = 0; // 0-based stop that first issues it
};

QVector<ChartColumn> chartColumns(const RouteContent &content);
