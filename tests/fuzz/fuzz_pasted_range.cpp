// Ranges pasted into the editor's chart from the clipboard: a range that
// parses comes back the same through its own text, and cells read as fares
// or refuse with their place.
#include "FuzzCheck.h"
#include "core/editor/PastedRange.h"

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const QString text = QString::fromUtf8(data, int(size));
    const auto cells = pastedrange::parse(text);
    if (!cells) {
        FUZZ_CHECK(cells.error().row >= 1);
        FUZZ_CHECK(!cells.error().message.isEmpty());
        return 0;
    }
    int count = 0;
    for (const QStringList &row : *cells)
        count += int(row.size());
    FUZZ_CHECK(count <= pastedrange::kMaxCells);
    const auto again = pastedrange::parse(pastedrange::format(*cells));
    FUZZ_CHECK(again && *again == *cells);
    const auto fares = pastedrange::fares(*cells);
    if (!fares) {
        FUZZ_CHECK(fares.error().row >= 1 && fares.error().row <= cells->size());
        FUZZ_CHECK(
            fares.error().column >= 1 && fares.error().column <= cells->at(fares.error().row - 1).size());
    } else {
        FUZZ_CHECK(fares->size() == cells->size());
    }
    return 0;
}
