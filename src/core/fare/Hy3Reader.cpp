#include "core/fare/Hy3Reader.h"

#include "core/files/SafeFile.h"
#include "core/text/Cp932.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cerrno>

namespace {

constexpr qint64 kRecordTail = 2 + 2 * kFareColumns; // ticket number and fares

// The bytes of a buffer, taken in order; a take the buffer ends inside
// gets what is left.
class BufferSource {
public:
    explicit BufferSource(const QByteArray &bytes)
        : data_(bytes)
    {
    }

    QByteArray take(qint64 length)
    {
        const qint64 n = std::min(length, qint64(data_.size()) - pos_);
        const QByteArray out = data_.mid(pos_, n);
        pos_ += n;
        return out;
    }

    qint64 pos() const { return pos_; }

private:
    const QByteArray &data_;
    qint64 pos_ = 0;
};

// The bytes of an open file, read only as the records call for them, so a
// file that holds more than its records costs nothing for the rest.
class DeviceSource {
public:
    explicit DeviceSource(QIODevice &device)
        : device_(device)
    {
    }

    QByteArray take(qint64 length)
    {
        const QByteArray out = device_.read(length);
        pos_ += out.size();
        return out;
    }

    qint64 pos() const { return pos_; }

private:
    QIODevice &device_;
    qint64 pos_ = 0;
};

qint16 int16At(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<qint16>(bytes.constData() + offset);
}

// Reads one record into `record` and `name`, which start cleared. The
// fields read in full before the source ends are kept: a name only whole.
template <class Source> bool readRecord(Source &in, FareRecord &record, QByteArray &name)
{
    const QByteArray length = in.take(2);
    if (length.size() < 2)
        return false;
    // The name length is an unsigned count: 0..65535 bytes.
    const int nameLength = int(quint16(int16At(length, 0)));
    name = in.take(nameLength);
    if (name.size() < nameLength) {
        name.clear();
        return false;
    }
    record.Chimei = cp932::decode(name);
    const QByteArray tail = in.take(kRecordTail);
    if (tail.size() >= 2)
        record.SeiriNum = int16At(tail, 0);
    for (int k = 0; k < kFareColumns && 2 + 2 * k + 2 <= tail.size(); ++k)
        record.Fare[std::size_t(k)] = int16At(tail, 2 + 2 * k);
    return tail.size() == kRecordTail;
}

template <class Source> Hy3ReadResult readFrom(Source &in, int cap)
{
    Hy3ReadResult result;
    const QByteArray header = in.take(2);
    result.headerComplete = header.size() == 2;
    const qint16 count = result.headerComplete ? int16At(header, 0) : 0;
    result.declaredCount = count;
    const int wanted = std::clamp(int(count), 0, std::max(cap, 0));
    result.records.resize(wanted);
    result.nameBytes.resize(wanted);
    for (int i = 0; i < wanted; ++i) {
        const qint64 start = in.pos();
        if (!readRecord(in, result.records[i], result.nameBytes[i])) {
            result.truncated = true;
            // Fields read in full before the end are kept; the rest stay cleared.
            result.endsBetweenRecords = in.pos() == start;
            break;
        }
        result.completeRecords = i + 1;
    }
    result.endOffset = in.pos();
    return result;
}

} // namespace

namespace hy3 {

Hy3ReadResult read(const QByteArray &bytes, int cap)
{
    BufferSource in(bytes);
    return readFrom(in, cap);
}

Hy3ReadResult read(QIODevice &device, int cap)
{
    DeviceSource in(device);
    return readFrom(in, cap);
}

Result<Hy3ReadResult, safefile::Problem> readFile(const QString &path, int cap)
{
    // A file larger than `cap` records can take is no fare file of this
    // reader's: it is refused before a byte is read.
    safefile::OpenResult opened = safefile::openFile(path, maxBytesFor(cap));
    if (!opened.problem.ok())
        return Failure { opened.problem };
    Hy3ReadResult result = read(*opened.file, cap);
    if (opened.file->error() != QFileDevice::NoError)
        return Failure { safefile::Problem { safefile::Failure::Refused, EIO, 0, 0 } };
    return result;
}

} // namespace hy3
