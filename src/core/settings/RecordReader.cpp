/*
 * Walks a byte array front to back through take(), the one place that checks bounds and moves the
 * position. The byte array and the map are held by reference and must outlive the reader.
 */
#include "core/settings/RecordReader.h"

#include "core/text/Cp932.h"

#include <QtEndian>

RecordReader::RecordReader(const QByteArray &bytes, const QMap<QString, QString> &exactTexts)
    : bytes_(bytes)
    , exactTexts_(exactTexts)
{
}

const char *RecordReader::take(int count)
{
    // Comparing with the bytes left avoids adding to pos_ first. A count of 0 passes even at the
    // very end, so an empty last text is no failure.
    if (failed_ || count > bytes_.size() - pos_) {
        failed_ = true;
        return nullptr;
    }
    const char *at = bytes_.constData() + pos_;
    pos_ += count;
    return at;
}

qint16 RecordReader::int16()
{
    const char *at = take(2);
    return at ? qFromLittleEndian<qint16>(at) : 0;
}

qint32 RecordReader::int32()
{
    const char *at = take(4);
    return at ? qFromLittleEndian<qint32>(at) : 0;
}

quint32 RecordReader::color()
{
    return quint32(int32());
}

QString RecordReader::text(const QString &control)
{
    const char *countAt = take(2);
    if (!countAt)
        return {};
    const int count = qFromLittleEndian<quint16>(countAt);
    const char *at = take(count);
    if (!at)
        return {};
    const QByteArray stored(at, count);
    const auto exact = exactTexts_.constFind(control);
    // Encoding the exact text again shows whether it still belongs to these bytes; if the stored
    // text has changed since, the side entry is ignored.
    if (exact != exactTexts_.constEnd() && cp932::encode(*exact) == stored)
        return *exact;
    return cp932::decode(stored);
}
