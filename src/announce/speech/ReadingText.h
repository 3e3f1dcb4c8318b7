#pragma once

#include <QString>

// The forms text takes on its way to a reading.
namespace readingtext {

// The text as the dictionary knows it: code page 932 extension kanji as
// their common forms (髙 as 高), Latin letters and digits full-width (the
// dictionary reads "ＪＲ" but not "JR") and half-width katakana full-width.
QString normalized(const QString &text);

bool isKanji(char32_t c);
bool isHiragana(char32_t c);
bool isKatakana(char32_t c); // ー included
// True when `text` is not empty and holds only kana (either script) and ー.
bool isKana(const QString &text);
// `text` with its hiragana turned into katakana; other characters stay.
QString katakana(const QString &text);

// How a full-width Latin letter is read out (Ｂ gives ビー); empty for
// anything else.
QString letterName(char32_t c);

} // namespace readingtext
