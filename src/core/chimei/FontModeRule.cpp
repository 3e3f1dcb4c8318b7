/*
 * Turns a character into a signed code page 932 number and picks Gothic or Mincho from that number
 * and a font mode. Double-byte codes and the limits below are both shifted down by 65536, so they
 * compare in the same order as the unsigned codes. Single bytes stay at 0 or above and so rank
 * higher than any double-byte code.
 */
#include "core/chimei/FontModeRule.h"

#include "core/text/Cp932.h"

namespace chimei {
namespace {

// 0x889F, the first level-1 kanji: codes below it are punctuation, kana,
// full-width letters and the like.
constexpr int kFirstKanji = 0x889F - 0x10000;
// 0x824F..0x829A: full-width digits and Latin letters.
constexpr int kFirstFullWidthAlnum = 0x824F - 0x10000;
constexpr int kLastFullWidthAlnum = 0x829A - 0x10000;

enum FontMode { AllGothic = 0, AllMincho = 1, KanjiGothic = 2, KanjiMincho = 3, AlnumGothic = 4 };

} // namespace

qint16 characterCode(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // A surrogate pair is one character in two UTF-16 units, so both must reach the encoder
    // together.
    const int length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    const QByteArray bytes = cp932::encode(text.left(length));
    if (bytes.isEmpty())
        return 0;
    const int lead = uchar(bytes.at(0));
    if (bytes.size() < 2)
        return qint16(lead);
    return qint16(lead * 256 + uchar(bytes.at(1)) - 0x10000);
}

Typeface typefaceFor(int fontMode, qint16 code)
{
    switch (fontMode) {
    case AllMincho:
        return Typeface::Mincho;
    case KanjiGothic:
        // A single byte counts as kanji here: 'A' is 65, above kFirstKanji at -30561.
        return code >= kFirstKanji ? Typeface::Gothic : Typeface::Mincho;
    case KanjiMincho:
        return code < kFirstKanji ? Typeface::Gothic : Typeface::Mincho;
    case AlnumGothic:
        return code >= kFirstFullWidthAlnum && code <= kLastFullWidthAlnum ? Typeface::Gothic
                                                                           : Typeface::Mincho;
    case AllGothic:
    default:
        return Typeface::Gothic;
    }
}

} // namespace chimei
