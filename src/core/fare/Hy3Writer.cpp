/*
 * Serialises records in the layout Hy3Reader parses, with every integer passing through one
 * little-endian helper.
 */
#include "core/fare/Hy3Writer.h"

#include "core/fare/Hy3Reader.h"
#include "core/text/Cp932.h"

#include <QtEndian>
#include <algorithm>

namespace {

// The count is a signed 16-bit value; a larger one would turn negative and be read as no records.
constexpr int kMaxCount = 0x7FFF;
constexpr int kMaxNameBytes = 0xFFFF;

void appendInt16(QByteArray &out, qint16 v)
{
    char le[2];
    qToLittleEndian<qint16>(v, le);
    out.append(le, 2);
}

} // namespace

namespace hy3 {

QByteArray write(const QVector<FareRecord> &records, const QVector<QByteArray> &nameBytes)
{
    const int count = std::min(int(records.size()), kMaxCount);
    QByteArray out;
    out.reserve(2 + count * int(recordSize(0)));
    appendInt16(out, qint16(count));
    for (int i = 0; i < count; ++i) {
        const FareRecord &record = records.at(i);
        QByteArray name = i < nameBytes.size() ? nameBytes.at(i) : cp932::encode(record.Chimei);
        name.truncate(kMaxNameBytes);
        // Lengths above 32767 keep their bit pattern: 40000 is stored as -25536, which the reader
        // casts back to 40000.
        appendInt16(out, qint16(quint16(name.size())));
        out += name;
        appendInt16(out, record.SeiriNum);
        for (qint16 fare : record.Fare)
            appendInt16(out, fare);
    }
    return out;
}

} // namespace hy3
