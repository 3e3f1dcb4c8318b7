#pragma once

#include "core/fare/CsvError.h"
#include "core/fare/FareRecord.h"
#include "core/text/SourceText.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

// The triangular fare chart (三角運賃表) as bus companies publish it, in
// CSV: one stop per line in travelling order: its name, its ticket number
// (empty: its position, 1 for the first stop; 0: it issues no ticket), then
// the fare from each earlier stop to it, first stop first. An empty fare is
// no fare (0). Stop r's record gets Fare(ticket of stop j) = the fare from
// stop j; a stop without a ticket has no column. Names are written as in
// the stop form (escapes, quotes); the encodings are those of the stop form.
namespace farechart {

// Ticket numbers a chart can name: 1..150 a column, 0 none.
constexpr int kNoTicket = 0;

struct ReadResult {
    QVector<FareRecord> records;
    QVector<QByteArray> nameBytes;
    QVector<farecsv::Error> errors; // the records are unusable when there is one
    std::optional<sourcetext::Encoding> encoding;
};

ReadResult read(const QByteArray &csv);

// Why a fare table is no triangular chart: a fare in a column no earlier
// stop's ticket number names, or a ticket number without a column.
struct Obstacle {
    int row = 0; // 1-based stop
    int column = 0; // 1-based fare column, 0 for the ticket number
    QString message;
    QString japanese;
};

// The first obstacle to writing `records` as a chart, or nothing.
std::optional<Obstacle> obstacle(const QVector<FareRecord> &records);

// The chart of `records` (names from `nameBytes` as FareCsvWriter takes
// them). Only meaningful when obstacle() finds none: fares a chart cannot
// hold are left out.
QByteArray write(const QVector<FareRecord> &records, const QVector<QByteArray> &nameBytes = {});

// The fare from stop `from` to stop `to` (both 1-based, from < to) as the
// chart shows it; nothing when `from` issues no ticket.
std::optional<qint16> fareBetween(const QVector<FareRecord> &records, int from, int to);

// True for a ticket number that names a fare column.
inline bool hasColumn(int ticket)
{
    return ticket >= 1 && ticket <= kFareColumns;
}

} // namespace farechart
