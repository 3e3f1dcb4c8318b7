#pragma once

#include <QString>
#include <vector>

// Numbers and the counters that follow them, read with Japanese sound
// changes: 一丁目 イッチョーメ, 三百円 サンビャクエン, 六本 ロッポン.
namespace numbers {

// A number's reading, split so that a counter can change its last part:
// `last` is the reading of the final element `element` (a digit as a kanji
// 一..九 or 〇, or 十 百 千 万 億 兆), `head` what comes before it.
struct NumberReading {
    QString head;
    QString last;
    QChar element;

    QString text() const { return head + last; }
};

// How a counter changes after a number ending in `element`: `numeral`
// replaces the element's reading ("ッ" only its last kana, イチ giving
// イッ), `counter` the counter's reading; nullptr leaves either alone.
struct CounterChange {
    char16_t element;
    const char16_t *numeral;
    const char16_t *counter;
};

struct CounterRule {
    const char16_t *surface;
    const char16_t *reading;
    std::vector<CounterChange> changes;
};

// The counters bus texts use, longest first where one begins another.
const std::vector<CounterRule> &counterRules();

// True when `c` can be part of a number (digits in either width or as
// kanji, 十 百 千 万 億 兆, and a comma between groups of digits).
bool isNumeral(QChar c);
// Reads `numerals` (all isNumeral): 三百 as サンビャク, ２０２５ as
// ニセンニジューゴ; digits with a leading zero or too many for a number
// one by one. False for what is no well-formed number (百三千).
bool read(const QString &numerals, NumberReading *reading);
// The reading of the number followed by the counter.
QString withCounter(const NumberReading &number, const CounterRule &rule);

} // namespace numbers
