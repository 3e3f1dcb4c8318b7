#include "announce/speech/KanjiTables.h"

#include <algorithm>
#include <iterator>

namespace kanjitables {
namespace {

struct KanjiVariant {
    char32_t from;
    char32_t to;
};

// The reading inline rather than a pointer: thousands of pointers would be
// relocated, and so written into memory, every time the speech library is
// loaded, though few are ever read.
struct KanjiRomaji {
    char32_t code;
    char romaji[20]; // the longest reading, 18 letters, and its end
};

#include "KanjiTables.inc"

} // namespace

char32_t commonForm(char32_t c)
{
    const auto *end = std::end(kKanjiVariants);
    const auto *row = std::lower_bound(
        std::begin(kKanjiVariants), end, c, [](const KanjiVariant &r, char32_t key) { return r.from < key; });
    return row != end && row->from == c ? row->to : c;
}

const char *romajiReading(char32_t c)
{
    const auto *end = std::end(kKanjiRomaji);
    const auto *row = std::lower_bound(
        std::begin(kKanjiRomaji), end, c, [](const KanjiRomaji &r, char32_t key) { return r.code < key; });
    return row != end && row->code == c ? row->romaji : nullptr;
}

} // namespace kanjitables
