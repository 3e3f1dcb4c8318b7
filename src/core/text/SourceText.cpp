/*
 * Tells whether a file's bytes are UTF-8 or code page 932 and converts them to text. decode runs
 * the strict UTF-8 scan first and turns to the code page 932 scan when that finds a bad byte and
 * the file has no byte order mark. When neither reading holds, the failure further into the file
 * goes to locate, which works out its line. No state is kept between calls.
 */
#include "core/text/SourceText.h"

#include "core/text/Cp932.h"

#include <QStringDecoder>

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// Length of the valid UTF-8 sequence at `pos`, or 0 when there is none
// (overlong forms, surrogates and code points beyond U+10FFFF are invalid).
int utf8SequenceLength(const QByteArray &bytes, qint64 pos)
{
    const auto at = [&](qint64 i) { return uchar(bytes.at(i)); };
    const uchar b = at(pos);
    if (b < 0x80)
        return 1;
    int length = 0;
    // These bounds hold for the second byte alone, which UTF-8 narrows after some lead bytes. E0
    // 80 80 fails because 80 is below A0: it would be an overlong form.
    uchar low = 0x80;
    uchar high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (pos + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const uchar c = at(pos + i);
        const uchar lo = i == 1 ? low : 0x80;
        const uchar hi = i == 1 ? high : 0xBF;
        if (c < lo || c > hi)
            return 0;
    }
    return length;
}

sourcetext::BadByte locate(const QByteArray &bytes, qint64 offset)
{
    sourcetext::BadByte bad;
    bad.offset = offset;
    bad.byte = uchar(bytes.at(offset));
    bad.line = 1 + int(bytes.left(offset).count('\n'));
    bad.lineOffset = bytes.lastIndexOf('\n', offset) + 1;
    return bad;
}

} // namespace

namespace sourcetext {

QString encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Utf8WithBom:
        return QStringLiteral("UTF-8 (BOM)");
    case Encoding::Cp932:
        return QStringLiteral("CP932");
    }
    return {};
}

qint64 firstBadUtf8(const QByteArray &bytes, qint64 from)
{
    for (qint64 pos = std::max<qint64>(from, 0); pos < bytes.size();) {
        const int length = utf8SequenceLength(bytes, pos);
        if (length == 0)
            return pos;
        pos += length;
    }
    return -1;
}

qint64 firstBadCp932(const QByteArray &bytes, qint64 from)
{
    return cp932::firstUndecodable(bytes, from);
}

std::optional<Decoded> decode(const QByteArray &bytes, BadByte *bad)
{
    const bool bom = bytes.startsWith(kByteOrderMark);
    // The scan starts after the mark instead of cutting it off, so a bad offset still counts from
    // the file's first byte.
    const qint64 start = bom ? 3 : 0;
    const qint64 badUtf8 = firstBadUtf8(bytes, start);
    if (badUtf8 < 0) {
        // Only the first byte order mark is one: a second is a character of
        // the text, which QString::fromUtf8 would drop.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString text = utf8(QByteArrayView(bytes).sliced(start));
        return Decoded { bom ? Encoding::Utf8WithBom : Encoding::Utf8, text };
    }
    qint64 badCp932 = -1;
    if (!bom) {
        badCp932 = firstBadCp932(bytes);
        if (badCp932 < 0)
            return Decoded { Encoding::Cp932, cp932::decode(bytes) };
    }
    // badUtf8 is at least 0 here, so the larger offset is a real position even when a byte order
    // mark left badCp932 at -1.
    if (bad)
        *bad = locate(bytes, std::max(badUtf8, badCp932));
    return std::nullopt;
}

} // namespace sourcetext
