#pragma once

#include <QString>

// The loaded route and the current stop: written by route setting and
// stepping, read by the stop display.
struct OperatingState {
    QString RouteNo; // as entered, leading zeros kept
    qint16 SectionNo = 1; // first fare cell shown and first stop shown
    qint16 RowCount = 0; // stop records of the loaded route
    qint16 CurRow = 0; // 0-based current stop
    QString TicketDate; // date kept at route setting for the ticket preview
};
