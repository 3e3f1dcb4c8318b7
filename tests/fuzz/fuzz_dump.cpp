// michikaze-fare dump → build: the CSV printed for any fare file that ends
// after its last record builds back into the file's bytes up to there.
#include "FuzzCheck.h"
#include "core/fare/FareCsvReader.h"
#include "core/fare/FareCsvWriter.h"
#include "core/fare/Hy3Reader.h"
#include "core/fare/Hy3Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(data, int(size));
    const Hy3ReadResult file = hy3::read(bytes);
    // A negative count reads as no records, and more than the table can
    // hold build refuses: neither makes the trip.
    if (!file.headerComplete || file.truncated || file.declaredCount < 0 || file.exceedsTable())
        return 0;
    const farecsv::ReadResult csv = farecsv::read(farecsv::write(file.records, file.nameBytes));
    FUZZ_CHECK(csv.errors.isEmpty());
    FUZZ_CHECK(hy3::write(csv.records, csv.nameBytes) == bytes.left(int(file.endOffset)));
    return 0;
}
