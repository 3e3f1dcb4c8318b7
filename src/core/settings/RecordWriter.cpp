#include "core/settings/RecordWriter.h"

#include "core/text/Cp932.h"

#include <QtEndian>

namespace {
constexpr int kMaxTextBytes = 0xFFFF; // what the 16-bit byte count can say

// Cuts `bytes` to the count field's reach without splitting a double-byte
// character, so an over-long text cannot corrupt every field after it.
QByteArray clipped(const QByteArray &bytes)
{
    if (bytes.size() <= kMaxTextBytes)
        return bytes;
    int end = 0;
    while (end < bytes.size()) {
        const int next = end + cp932::charLength(bytes, end);
        if (next > kMaxTextBytes)
            break;
        end = next;
    }
    return bytes.left(end);
}
} // namespace

void RecordWriter::int16(qint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes_.append(raw, 2);
}

void RecordWriter::int32(qint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes_.append(raw, 4);
}

void RecordWriter::color(quint32 value)
{
    int32(qint32(value));
}

void RecordWriter::text(const QString &control, const QString &value)
{
    int unencodable = -1;
    const QByteArray encoded = clipped(cp932::encode(value, &unencodable));
    if (unencodable >= 0)
        exactTexts_.insert(control, value);
    char count[2];
    qToLittleEndian(quint16(encoded.size()), count);
    bytes_.append(count, 2);
    bytes_.append(encoded);
}
