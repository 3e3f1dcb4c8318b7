// The chart form behind `michikaze-fare build --chart` and the editor's
// import: what it accepts is a chart, and writing it again reads the same.
#include "FuzzCheck.h"
#include "core/fare/FareChart.h"

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const farechart::ReadResult chart = farechart::read(QByteArray::fromRawData(data, int(size)));
    for (const farecsv::Error &error : chart.errors) {
        FUZZ_CHECK(error.line >= 1);
        FUZZ_CHECK(error.column >= 0);
        FUZZ_CHECK(!error.message.isEmpty());
        FUZZ_CHECK(!error.japanese.isEmpty());
    }
    if (!chart.errors.isEmpty())
        return 0;
    FUZZ_CHECK(chart.records.size() <= kFareRows);
    FUZZ_CHECK(chart.records.size() == chart.nameBytes.size());
    // Every fare went into a column an earlier stop's ticket names.
    FUZZ_CHECK(!farechart::obstacle(chart.records));

    const farechart::ReadResult again = farechart::read(farechart::write(chart.records, chart.nameBytes));
    FUZZ_CHECK(again.errors.isEmpty());
    FUZZ_CHECK(again.nameBytes == chart.nameBytes);
    FUZZ_CHECK(again.records.size() == chart.records.size());
    for (int i = 0; i < again.records.size(); ++i) {
        FUZZ_CHECK(again.records[i].SeiriNum == chart.records[i].SeiriNum);
        FUZZ_CHECK(again.records[i].Fare == chart.records[i].Fare);
    }
    return 0;
}
