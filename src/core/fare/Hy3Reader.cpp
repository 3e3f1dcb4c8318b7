#include "core/fare/Hy3Reader.h"

#include "core/text/Cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr qint64 kReadChunk = 1 << 20;

// A cursor over the buffer that reads a field only when all of it is there.
class Cursor {
public:
    explicit Cursor(const QByteArray &bytes)
        : data_(bytes)
    {
    }

    bool readInt16(qint16 &out)
    {
        if (left() < 2)
            return exhaust();
        out = qFromLittleEndian<qint16>(data_.constData() + pos_);
        pos_ += 2;
        return true;
    }

    bool readBytes(int length, QByteArray &out)
    {
        if (left() < length)
            return exhaust();
        out = data_.mid(pos_, length);
        pos_ += length;
        return true;
    }

    qint64 pos() const { return pos_; }

private:
    qint64 left() const { return data_.size() - pos_; }

    // A field the buffer ends inside is not read; nothing after it is either.
    bool exhaust()
    {
        pos_ = data_.size();
        return false;
    }

    const QByteArray &data_;
    qint64 pos_ = 0;
};

// Reads one record into `record` and `name`, which start cleared; stops at
// the first field the buffer ends inside.
bool readRecord(Cursor &in, FareRecord &record, QByteArray &name)
{
    qint16 length = 0;
    if (!in.readInt16(length))
        return false;
    // The name length is an unsigned count: 0..65535 bytes.
    if (!in.readBytes(int(quint16(length)), name))
        return false;
    record.Chimei = cp932::decode(name);
    if (!in.readInt16(record.SeiriNum))
        return false;
    for (qint16 &fare : record.Fare) {
        if (!in.readInt16(fare))
            return false;
    }
    return true;
}

} // namespace

namespace hy3 {

Hy3ReadResult read(const QByteArray &bytes, int cap)
{
    Hy3ReadResult result;
    Cursor in(bytes);
    qint16 count = 0;
    result.headerComplete = in.readInt16(count);
    result.declaredCount = count;
    const int wanted = std::clamp(int(count), 0, std::max(cap, 0));
    result.records.resize(wanted);
    result.nameBytes.resize(wanted);
    for (int i = 0; i < wanted; ++i) {
        const qint64 start = in.pos();
        if (!readRecord(in, result.records[i], result.nameBytes[i])) {
            result.truncated = true;
            // Fields read in full before the end are kept; the rest stay cleared.
            result.endsBetweenRecords = start == bytes.size();
            break;
        }
        result.completeRecords = i + 1;
    }
    result.endOffset = in.pos();
    return result;
}

std::optional<Hy3ReadResult> readFile(const QString &path, QString *error, int cap)
{
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = QStringLiteral("%1 is a folder").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // Bytes beyond what `cap` records can take are never read, so a huge
    // file costs no more than the largest it could meaningfully be. Chunks
    // keep the buffer no larger than what the file really holds.
    const qint64 limit = maxBytesFor(cap);
    QByteArray bytes;
    if (!file.isSequential())
        bytes.reserve(std::min(limit, file.size()));
    while (bytes.size() < limit) {
        const QByteArray chunk = file.read(std::min<qint64>(kReadChunk, limit - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return read(bytes, cap);
}

} // namespace hy3
