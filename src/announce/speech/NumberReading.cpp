/*
 * Turns Japanese numerals into katakana and joins them to counters whose sounds shift. A string
 * takes one of three routes: kanji units such as 百 and 万 are summed to a value, plain digits are
 * converted to a value, and digits with a leading zero or in too long a run are spelled out
 * singly. Each route ends in a list of parts, of which joined keeps the final one apart together
 * with its element. withCounter then looks that element up in a counter's changes and adjusts the
 * number's last part, the counter, or both.
 */
#include "announce/speech/NumberReading.h"

#include <algorithm>

namespace numbers {
namespace {

const QString kSokuon = QStringLiteral("ッ");
const char16_t *const kDigitReadings[]
    = { u"ゼロ", u"イチ", u"ニ", u"サン", u"ヨン", u"ゴ", u"ロク", u"ナナ", u"ハチ", u"キュー" };
// The index of a character is its value, both when digitOf searches here and when a digit is
// turned back into an element, so the order must stay.
const QString kKanjiDigits = QStringLiteral("〇一二三四五六七八九");
const QString kSmallUnits = QStringLiteral("十百千");
const QString kBigUnits = QStringLiteral("万億兆");
const QString kSeparators = QStringLiteral(",，");
// Above this many digits a number is read digit by digit, like a phone number.
constexpr int kMaxNumberDigits = 16;
constexpr qint64 kMyriad = 10000;

// Takes ASCII, full-width and kanji digits, with 零 as a second zero beside 〇. Anything else gives
// -1, so test the result before using it as an index.
int digitOf(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 0xFF10 && u <= 0xFF19)
        return u - 0xFF10;
    if (c == QChar(0x96F6)) // 零
        return 0;
    return int(kKanjiDigits.indexOf(c));
}

// Zero means that the character is no such unit, which lets callers use the result directly as a
// condition.
qint64 smallUnitValue(QChar c)
{
    const int i = int(kSmallUnits.indexOf(c));
    return i < 0 ? 0 : qint64(i == 0 ? 10 : i == 1 ? 100 : 1000);
}

qint64 bigUnitValue(QChar c)
{
    const int i = int(kBigUnits.indexOf(c));
    return i < 0 ? 0 : qint64(i == 0 ? kMyriad : i == 1 ? kMyriad * kMyriad : kMyriad * kMyriad * kMyriad);
}

struct Part {
    QString reading;
    QChar element;
};

// The pieces of 1..9999, each with the element it ends in; 三 before 百
// and 千, 六 and 八 before 百 and 千 change as they are said.
void appendGroup(int value, std::vector<Part> *parts)
{
    // Places holding 0 add no part: 3608 gives サンゼン, ロッピャク and ハチ. A single ten is plain ジュー,
    // while 20 is one part, ニジュー, with the element 十.
    const int thousands = value / 1000, hundreds = value / 100 % 10, tens = value / 10 % 10,
              ones = value % 10;
    auto digit = [](int d) { return QString::fromUtf16(kDigitReadings[d]); };
    if (thousands) {
        const QString r = thousands == 1 ? QStringLiteral("セン")
            : thousands == 3             ? QStringLiteral("サンゼン")
            : thousands == 8             ? QStringLiteral("ハッセン")
                                         : digit(thousands) + QStringLiteral("セン");
        parts->push_back({ r, QChar(u'千') });
    }
    if (hundreds) {
        const QString r = hundreds == 1 ? QStringLiteral("ヒャク")
            : hundreds == 3             ? QStringLiteral("サンビャク")
            : hundreds == 6             ? QStringLiteral("ロッピャク")
            : hundreds == 8             ? QStringLiteral("ハッピャク")
                                        : digit(hundreds) + QStringLiteral("ヒャク");
        parts->push_back({ r, QChar(u'百') });
    }
    if (tens)
        parts->push_back({ (tens == 1 ? QString() : digit(tens)) + QStringLiteral("ジュー"), QChar(u'十') });
    if (ones)
        parts->push_back({ digit(ones), kKanjiDigits[ones] });
}

std::vector<Part> partsOf(qint64 value)
{
    std::vector<Part> parts;
    // Zero has no non-empty group, so the loop below would add nothing and joined would take the
    // back of an empty vector.
    if (value == 0) {
        parts.push_back({ QString::fromUtf16(kDigitReadings[0]), kKanjiDigits[0] });
        return parts;
    }
    const struct {
        qint64 unit;
        const char16_t *reading;
        char16_t element;
    } big[] = { { kMyriad * kMyriad * kMyriad, u"チョー", u'兆' }, { kMyriad * kMyriad, u"オク", u'億' },
        { kMyriad, u"マン", u'万' }, { 1, nullptr, 0 } };
    for (const auto &b : big) {
        // Cuts out the four decimal digits that belong to this unit. For 123456 the 万 row gets 12
        // (ジュー, ニ, then マン) and the last row gets 3456, whose unit has no reading of its own.
        const int group = int(value / b.unit % kMyriad);
        if (!group)
            continue;
        appendGroup(group, &parts);
        if (b.reading)
            parts.push_back({ QString::fromUtf16(b.reading), QChar(b.element) });
    }
    return parts;
}

// Needs at least one part, since the last one is taken without a check.
NumberReading joined(const std::vector<Part> &parts)
{
    NumberReading reading;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        reading.head += parts[i].reading;
    reading.last = parts.back().reading;
    reading.element = parts.back().element;
    return reading;
}

// 三百五, 二十万, ３万: kanji units, with digits of either kind before them.
bool readWithUnits(const QString &numerals, qint64 *value)
{
    // total holds the groups already closed by 万, 億 or 兆, section the sum within the present
    // group, and current the digits not yet given a unit, with -1 for none. ２万３千 closes 2 × 10000
    // into total, then leaves 3000 in section, 23000 together.
    qint64 total = 0, section = 0, current = -1;
    qint64 lastSmall = 10000, lastBig = kMyriad * kMyriad * kMyriad * kMyriad;
    for (QChar c : numerals) {
        if (const int d = digitOf(c); d >= 0) {
            current = (current < 0 ? 0 : current) * 10 + d;
        } else if (const qint64 unit = smallUnitValue(c)) {
            // Units must fall within a group, which is what rejects 百三千: 千 is not below the 百
            // before it. The starting value 10000 lets 千 come first.
            if (unit >= lastSmall)
                return false;
            // A small unit without digits counts once, so 百 alone is 100.
            section += (current < 0 ? 1 : current) * unit;
            lastSmall = unit;
            current = -1;
        } else if (const qint64 unit = bigUnitValue(c)) {
            section += current < 0 ? 0 : current;
            // A big unit needs something to multiply, so 万 alone is refused although 百 alone is
            // not. Big units must also fall, as in 億 before 万.
            if (section == 0 || unit >= lastBig)
                return false;
            total += section * unit;
            lastBig = unit;
            section = 0;
            // A new group may use 千, 百 and 十 again, as the second half of 三千万三千 does.
            lastSmall = 10000;
            current = -1;
        } else {
            return false;
        }
    }
    *value = total + section + (current < 0 ? 0 : current);
    return true;
}

bool isComma(QChar c)
{
    return kSeparators.contains(c);
}

// Only a comma that groups thousands belongs to a number: one to three
// digits, then groups of three, as in 1,000 or １２，３４５，６７８.
bool groupsThousands(const QString &digits)
{
    // run counts the digits since the last comma. The first run may be 1 to 3 long and later ones
    // must be exactly 3, so 12,34 fails on its final run of 2. Text without a comma gives false
    // too, hence the caller looks for one first.
    qsizetype run = 0;
    bool first = true;
    for (QChar c : digits) {
        if (!isComma(c)) {
            ++run;
            continue;
        }
        if (first ? run < 1 || run > 3 : run != 3)
            return false;
        first = false;
        run = 0;
    }
    return !first && run == 3;
}

} // namespace

// Built on the first call and kept until the program ends, so references to its rows stay valid.
// Elements are kanji whatever the text used: 4円 and 四円 both meet the 四 row and give ヨエン.
const std::vector<CounterRule> &counterRules()
{
    // One row a counter; only the numbers that change are listed.
    static const std::vector<CounterRule> rules = {
        { u"丁目", u"チョーメ",
            { { u'一', u"ッ", nullptr }, { u'八', u"ッ", nullptr }, { u'十', u"ッ", nullptr } } },
        { u"番地", u"バンチ", {} },
        { u"番", u"バン", {} },
        { u"号線", u"ゴーセン", {} },
        { u"号", u"ゴー", {} },
        { u"系統", u"ケイトー",
            { { u'一', u"ッ", nullptr }, { u'六', u"ッ", nullptr }, { u'八', u"ッ", nullptr },
                { u'十', u"ッ", nullptr }, { u'百', u"ッ", nullptr } } },
        { u"円", u"エン", { { u'四', u"ヨ", nullptr } } },
        { u"分", u"フン",
            { { u'一', u"ッ", u"プン" }, { u'三', nullptr, u"プン" }, { u'四', nullptr, u"プン" },
                { u'六', u"ッ", u"プン" }, { u'八', u"ッ", u"プン" }, { u'十', u"ッ", u"プン" },
                { u'百', u"ッ", u"プン" }, { u'千', nullptr, u"プン" }, { u'万', nullptr, u"プン" } } },
        { u"時", u"ジ",
            { { u'四', u"ヨ", nullptr }, { u'七', u"シチ", nullptr }, { u'九', u"ク", nullptr } } },
        { u"本", u"ホン",
            { { u'一', u"ッ", u"ポン" }, { u'三', nullptr, u"ボン" }, { u'六', u"ッ", u"ポン" },
                { u'八', u"ッ", u"ポン" }, { u'十', u"ッ", u"ポン" }, { u'百', u"ッ", u"ポン" },
                { u'千', nullptr, u"ボン" }, { u'万', nullptr, u"ボン" } } },
        { u"回", u"カイ",
            { { u'一', u"ッ", nullptr }, { u'六', u"ッ", nullptr }, { u'八', u"ッ", nullptr },
                { u'十', u"ッ", nullptr }, { u'百', u"ッ", nullptr } } },
    };
    return rules;
}

bool isNumeral(QChar c)
{
    return digitOf(c) >= 0 || smallUnitValue(c) || bigUnitValue(c) || kSeparators.contains(c);
}

bool read(const QString &numerals, NumberReading *reading)
{
    // This check also protects the digit routes below: once units are ruled out and commas
    // removed, digitOf cannot return -1 for a character that is left.
    if (numerals.isEmpty() || !std::all_of(numerals.begin(), numerals.end(), isNumeral))
        return false;
    bool hasUnits = false;
    for (QChar c : numerals)
        hasUnits = hasUnits || smallUnitValue(c) || bigUnitValue(c);
    if (hasUnits) {
        qint64 value = 0;
        // Commas are not understood next to units, so 1,000万 gives false. The caller's reading is
        // left untouched on each failure.
        if (!readWithUnits(numerals, &value))
            return false;
        *reading = joined(partsOf(value));
        return true;
    }
    QString digits = numerals;
    if (std::any_of(digits.begin(), digits.end(), isComma)) {
        if (!groupsThousands(digits))
            return false;
        digits.removeIf(isComma);
    }
    // 045 becomes ゼロヨンゴ, whereas a single 0 goes on to the value route. Commas are gone by now and
    // do not count towards the length.
    if ((digits.size() > 1 && digitOf(digits[0]) == 0) || digits.size() > kMaxNumberDigits) {
        std::vector<Part> parts;
        for (QChar c : digits)
            parts.push_back({ QString::fromUtf16(kDigitReadings[digitOf(c)]), kKanjiDigits[digitOf(c)] });
        *reading = joined(parts);
        return true;
    }
    // At most 16 digits arrive here, so the value fits qint64 and the four groups of four digits
    // that partsOf covers.
    qint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + digitOf(c);
    *reading = joined(partsOf(value));
    return true;
}

QString withCounter(const NumberReading &number, const CounterRule &rule)
{
    QString last = number.last;
    QString counter = QString::fromUtf16(rule.reading);
    for (const CounterChange &change : rule.changes) {
        if (QChar(change.element) != number.element)
            continue;
        // For ッ only the last kana gives way: 十 before 分 goes from ジュー to ジュッ and, with プン, makes
        // ジュップン. Another numeral replaces the whole part, which suits digits such as 四 but would
        // lose the ニ of ニジュー if used for 十.
        if (change.numeral) {
            const QString numeral = QString::fromUtf16(change.numeral);
            if (numeral == kSokuon)
                last = last.left(last.size() - 1) + kSokuon;
            else
                last = numeral;
        }
        if (change.counter)
            counter = QString::fromUtf16(change.counter);
    }
    return number.head + last + counter;
}

} // namespace numbers
