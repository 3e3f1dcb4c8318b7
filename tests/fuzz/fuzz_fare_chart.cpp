// The chart form of `michikaze-fare build --chart`: a chart it accepts and
// that has no obstacle writes back as a chart that reads the same.
#include "FuzzCheck.h"
#include "core/fare/FareChart.h"

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const farechart::ReadResult chart = farechart::read(QByteArray::fromRawData(data, int(size)));
    for (const farecsv::Error &error : chart.errors)
        FUZZ_CHECK(error.line >= 1 && error.column >= 0);
    if (!chart.errors.isEmpty())
        return 0;
    FUZZ_CHECK(chart.records.size() <= kFareRows);
    FUZZ_CHECK(chart.records.size() == chart.nameBytes.size());
    if (farechart::obstacle(chart.records))
        return 0;
    const farechart::ReadResult again = farechart::read(farechart::write(chart.records, chart.nameBytes));
    FUZZ_CHECK(again.errors.isEmpty());
    FUZZ_CHECK(again.nameBytes == chart.nameBytes);
    FUZZ_CHECK(again.records.size() == chart.records.size());
    for (int i = 0; i < chart.records.size(); ++i) {
        FUZZ_CHECK(again.records[i].SeiriNum == chart.records[i].SeiriNum);
        FUZZ_CHECK(again.records[i].Fare == chart.records[i].Fare);
    }
    return 0;
}
