#pragma once

#include <QList>
#include <QString>

class ReadingDictionary;

// The text of an announcement on its way to the engine.
namespace speechtext {

// The longest line the engine reads whole, in UTF-8 bytes; a longer text is
// given as several lines, broken after a pause where there is one.
constexpr int kMaxLineBytes = 900;

// `text` as the engine is given it: code page 932 extension kanji as their
// common forms and half-width kana widened (readingtext::normalized), the
// spellings of `user` and then of `builtin` replaced by their readings (the
// user's win where both have one), and broken into lines the engine takes.
QString forEngine(const QString &text, const ReadingDictionary &user, const ReadingDictionary &builtin);

// `text` with each kanji of `unread` (those the engine's dictionary could
// not read) replaced by its Unihan reading; one without stays.
QString withUnihanReadings(const QString &text, const QList<char32_t> &unread);

// Katakana as hiragana, which the engine's dictionary reads as words
// (ー and other characters stay).
QString hiragana(const QString &text);

} // namespace speechtext
