#pragma once

#include "core/fare/FareRecord.h"

#include <QByteArray>
#include <QVector>

namespace hy3 {

// The bytes of a fare data file holding `records`. Each name is written as
// the bytes given in `nameBytes` at the same position; a record without an
// entry there gets its Chimei in code page 932. Names longer than 65535
// bytes and more than 32767 records do not fit the format: the caller
// checks (FareCsvReader does); here they are cut to fit.
QByteArray write(const QVector<FareRecord> &records, const QVector<QByteArray> &nameBytes = {});

} // namespace hy3
