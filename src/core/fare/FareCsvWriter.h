#pragma once

#include "core/fare/FareRecord.h"

#include <QByteArray>
#include <QVector>

// The editable form of a fare data file: UTF-8, one stop per line ending in
// a line feed, 152 comma-separated fields: the name (escaped as NameEscape
// does, quoted when it holds a comma or a quote), the ticket number, then
// Fare(1)..Fare(150) as decimal integers.
namespace farecsv {

// Names come from `nameBytes` at the same position, else from Chimei.
QByteArray write(const QVector<FareRecord> &records, const QVector<QByteArray> &nameBytes = {});

} // namespace farecsv
