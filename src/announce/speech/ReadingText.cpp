/*
 * Brings text into the forms that dictionary lookup expects and sorts characters by script.
 * normalized works through code points and treats a run of half-width kana as one unit, while
 * other characters are mapped singly. The kana tests and katakana work together: what isKana
 * accepts, katakana turns into a single script.
 */
#include "announce/speech/ReadingText.h"

#include "announce/speech/KanjiTables.h"

#include <QList>

namespace readingtext {
namespace {

constexpr char32_t kFullWidthOffset = 0xFEE0; // 'A' + offset is 'Ａ'
constexpr char32_t kHiraganaToKatakana = 0x60;

// The range includes the half-width punctuation, the long mark and the voiced marks, so these stay
// in one run with the kana.
bool isHalfWidthKana(char32_t c)
{
    return c >= 0xFF61 && c <= 0xFF9F;
}

bool isAsciiLetterOrDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19);
}

} // namespace

QString normalized(const QString &text)
{
    // Code points rather than QChars, so that a kanji outside the basic plane is one element for
    // isKanji.
    const QList<uint> chars = text.toUcs4();
    QString out;
    QString halfWidthKana;
    for (int i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (isHalfWidthKana(c)) {
            halfWidthKana += QString::fromUcs4(&c, 1);
            continue;
        }
        // A voiced mark composes with the kana before it, so the run is
        // widened as a whole (ｶﾞ is ガ, not カ゛).
        if (!halfWidthKana.isEmpty()) {
            // Only the run is put through form KC; applied to the whole text it would turn
            // full-width letters and digits back into ASCII.
            out += halfWidthKana.normalized(QString::NormalizationForm_KC);
            halfWidthKana.clear();
        }
        char32_t mapped = c;
        if (isAsciiLetterOrDigit(c))
            mapped = c + kFullWidthOffset;
        else if (c == ',' && i > 0 && i + 1 < chars.size() && isDigit(chars[i - 1]) && isDigit(chars[i + 1]))
            mapped = c + kFullWidthOffset; // 1,000 as one number
        else if (isKanji(c))
            mapped = kanjitables::commonForm(c);
        out += QString::fromUcs4(&mapped, 1);
    }
    // Text that ends in half-width kana still has its last run waiting here.
    if (!halfWidthKana.isEmpty())
        out += halfWidthKana.normalized(QString::NormalizationForm_KC);
    return out;
}

bool isKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0x20000 && c <= 0x3FFFF);
}

bool isHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x3096;
}

bool isKatakana(char32_t c)
{
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC;
}

bool isKana(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!isHiragana(c.unicode()) && !isKatakana(c.unicode()))
            return false;
    }
    return true;
}

QString katakana(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // The last hiragana, U+3096, lands on U+30F6, so each result is within the range of
        // isKatakana.
        if (isHiragana(c.unicode()))
            c = QChar(c.unicode() + kHiraganaToKatakana);
    }
    return out;
}

// Expects letters as normalized leaves them; an ASCII B gives an empty string.
QString letterName(char32_t c)
{
    static const char16_t *const names[] = { u"エー", u"ビー", u"シー", u"ディー", u"イー", u"エフ", u"ジー",
        u"エイチ", u"アイ", u"ジェー", u"ケー", u"エル", u"エム", u"エヌ", u"オー", u"ピー", u"キュー",
        u"アール", u"エス", u"ティー", u"ユー", u"ブイ", u"ダブリュー", u"エックス", u"ワイ", u"ゼット" };
    if (c >= 0xFF21 && c <= 0xFF3A)
        return QString::fromUtf16(names[c - 0xFF21]);
    if (c >= 0xFF41 && c <= 0xFF5A)
        return QString::fromUtf16(names[c - 0xFF41]);
    return QString();
}

} // namespace readingtext
