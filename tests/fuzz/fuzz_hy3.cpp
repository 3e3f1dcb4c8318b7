// The .hy3 fare file reader, from a buffer and from a device: both read
// the same, within the bytes given. The round trip through CSV, ten times
// the work, has a target of its own (fuzz_dump).
#include "FuzzCheck.h"
#include "core/fare/Hy3Reader.h"

#include <QBuffer>
#include <algorithm>

namespace {

// The simulator's cap. Dump's (every record a file can declare) runs the
// same code but makes each short file cost 32767 cleared records.
constexpr int kCap = hy3::kDefaultRecordCap;

bool sameRead(const Hy3ReadResult &a, const Hy3ReadResult &b)
{
    return a.declaredCount == b.declaredCount && a.headerComplete == b.headerComplete
        && a.records == b.records && a.nameBytes == b.nameBytes && a.truncated == b.truncated
        && a.completeRecords == b.completeRecords && a.endsBetweenRecords == b.endsBetweenRecords
        && a.endOffset == b.endOffset;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(data, int(size));
    const Hy3ReadResult file = hy3::read(bytes, kCap);

    FUZZ_CHECK(file.endOffset >= 0 && file.endOffset <= bytes.size());
    FUZZ_CHECK(file.records.size() == std::clamp(int(file.declaredCount), 0, kCap));
    FUZZ_CHECK(file.records.size() == file.nameBytes.size());
    FUZZ_CHECK(file.completeRecords <= file.records.size());
    FUZZ_CHECK(!file.truncated || file.endOffset == bytes.size());
    FUZZ_CHECK(file.truncated || file.completeRecords == file.records.size());

    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    FUZZ_CHECK(sameRead(file, hy3::read(device, kCap)));
    return 0;
}
