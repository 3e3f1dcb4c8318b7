#pragma once

// Tables generated at build time from Unicode's Unihan data (see
// cmake/generate_kanji_tables.py), for the kanji code page 932 can hold.
namespace kanjitables {

// The common form of a NEC/IBM extension kanji (髙 gives 高, 﨑 gives 崎),
// or `c` itself when it is none or its common form is not certain.
char32_t commonForm(char32_t c);
// The kanji's first Japanese kun reading, else its first on reading, in
// capital romaji ("GOMI"); nullptr when Unihan has neither.
const char *romajiReading(char32_t c);

} // namespace kanjitables
