#pragma once

#include "core/fare/CsvError.h"
#include "core/fare/FareRecord.h"
#include "core/text/SourceText.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

// Reads the editable form that FareCsvWriter writes, and what people make
// of it: UTF-8 with or without a byte order mark or code page 932 (told
// apart by the bytes), CR LF line ends, blank lines (skipped), blanks and a
// plus sign around numbers, quotes around any field, \xNN in either case of
// hex digits, and short rows: fares a row leaves out, or leaves empty at its
// end as spreadsheet programs do, are 0.
namespace farecsv {

struct ReadResult {
    QVector<FareRecord> records;
    QVector<QByteArray> nameBytes; // each name as it goes into the file
    QVector<Error> errors; // every fault found; the records are unusable when there is one
    std::optional<sourcetext::Encoding> encoding;
};

ReadResult read(const QByteArray &csv);

} // namespace farecsv
