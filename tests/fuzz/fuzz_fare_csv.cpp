// The fare CSV reader behind `michikaze-fare build`: what it accepts goes
// into a .hy3 file and back out as CSV that reads the same.
#include "FuzzCheck.h"
#include "core/fare/FareCsvReader.h"
#include "core/fare/FareCsvWriter.h"
#include "core/fare/Hy3Reader.h"
#include "core/fare/Hy3Writer.h"

namespace {

// Names are left out because the caller compares nameBytes separately. The size check comes first,
// as it keeps b[i] in range.
bool sameFares(const QVector<FareRecord> &a, const QVector<FareRecord> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].SeiriNum != b[i].SeiriNum || a[i].Fare != b[i].Fare)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    // fromRawData does not copy; the array points into the fuzzer's buffer, which stays valid
    // until this function returns.
    const farecsv::ReadResult csv = farecsv::read(QByteArray::fromRawData(data, int(size)));
    for (const farecsv::Error &error : csv.errors) {
        FUZZ_CHECK(error.line >= 1);
        FUZZ_CHECK(error.column >= 0);
        FUZZ_CHECK(!error.message.isEmpty());
    }
    // Refused input ends here, once its errors have proved well formed.
    if (!csv.errors.isEmpty())
        return 0;
    FUZZ_CHECK(csv.records.size() <= kFareRows);
    // The two lists run in parallel: entry i of nameBytes belongs to record i.
    FUZZ_CHECK(csv.records.size() == csv.nameBytes.size());
    for (const QByteArray &name : csv.nameBytes)
        FUZZ_CHECK(name.size() <= 0xFFFF);

    const QByteArray hy3Bytes = hy3::write(csv.records, csv.nameBytes);
    const Hy3ReadResult file = hy3::read(hy3Bytes);
    // The reader has to stop exactly at the last byte written, with nothing missing or left over.
    FUZZ_CHECK(!file.truncated && file.endOffset == hy3Bytes.size());
    FUZZ_CHECK(file.nameBytes == csv.nameBytes);
    FUZZ_CHECK(sameFares(file.records, csv.records));

    // The CSV is made from what came out of the .hy3 bytes but compared with the first reading, so
    // a loss in either step shows.
    const farecsv::ReadResult again = farecsv::read(farecsv::write(file.records, file.nameBytes));
    FUZZ_CHECK(again.errors.isEmpty());
    FUZZ_CHECK(again.nameBytes == csv.nameBytes);
    FUZZ_CHECK(sameFares(again.records, csv.records));
    return 0;
}
