#pragma once

#include "core/fare/FareRecord.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// Reads the editable form that FareCsvWriter writes. Accepts besides: a
// UTF-8 byte order mark, CR LF line ends, blank lines (skipped), blanks and
// a plus sign around numbers, quotes around any field, \xNN in either case
// of hex digits.
namespace farecsv {

struct Error {
    int line = 0; // 1-based line of the file
    int column = 0; // 1-based field: 1 name, 2 ticket number, 3.. the fares; 0 for the line as a whole
    QString message;

    QString toString() const;
};

struct ReadResult {
    QVector<FareRecord> records;
    QVector<QByteArray> nameBytes; // each name as it goes into the file
    QVector<Error> errors; // every fault found; the records are unusable when there is one
};

ReadResult read(const QByteArray &csv);

} // namespace farecsv
