/*
 * Converts between Qt strings and code page 932 through iconv, with UTF-8 as the form in between.
 * Encoding goes character by character and puts '?' for one that does not convert; decoding runs
 * on to a bad sequence, puts U+FFFD there and resumes one byte later. ASCII skips iconv both ways.
 * Each thread has its own pair of converters.
 */
#include "core/text/Cp932.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// One iconv descriptor per direction, reset before every conversion.
class Converter {
public:
    Converter(const char *to, const char *from)
        : cd_(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; returns false at the first sequence it cannot
    // convert, with `consumed` telling how far it got.
    bool convert(const char *in, size_t inLen, QByteArray &out, size_t &consumed)
    {
        // Returns the descriptor to its initial state, so nothing left by an earlier failed
        // conversion affects this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char *src = const_cast<char *>(in);
        size_t left = inLen;
        char buffer[256];
        bool ok = true;
        while (left > 0) {
            char *dst = buffer;
            size_t room = sizeof buffer;
            const size_t rc = iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, int(dst - buffer));
            // E2BIG only means the 256-byte buffer is full: its content is already appended and
            // src and left have moved on, so the loop continues.
            if (rc == size_t(-1) && errno != E2BIG) {
                ok = false;
                break;
            }
        }
        if (ok) {
            char *dst = buffer;
            size_t room = sizeof buffer;
            // Without input, iconv writes out whatever a stateful encoding needs to finish.
            iconv(cd_, nullptr, nullptr, &dst, &room);
            out.append(buffer, int(dst - buffer));
        }
        consumed = inLen - left;
        return ok;
    }

private:
    iconv_t cd_;
};

Converter &encoder()
{
    // A descriptor carries conversion state, so two threads must not share one.
    static thread_local Converter c("CP932", "UTF-8");
    return c;
}

Converter &decoder()
{
    static thread_local Converter c("UTF-8", "CP932");
    return c;
}

} // namespace

namespace cp932 {

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

int charLength(const QByteArray &bytes, int pos)
{
    if (pos < 0 || pos >= bytes.size())
        return 0;
    // The trail byte's value is not checked; a lead byte at the very end counts as one byte.
    return isLeadByte(uchar(bytes[pos])) && pos + 1 < bytes.size() ? 2 : 1;
}

QByteArray encode(const QString &text, int *firstUnencodable)
{
    if (firstUnencodable)
        *firstUnencodable = -1;
    QByteArray out;
    out.reserve(text.size() * 2);
    // Character by character so that one character without a form costs
    // only that character.
    for (int i = 0; i < text.size();) {
        // Code page 932 is ASCII below 0x80, both ways: no converter needed.
        if (text.at(i).unicode() < 0x80) {
            out += char(text.at(i).unicode());
            ++i;
            continue;
        }
        // A surrogate pair goes through as one character, so it costs at most one '?'.
        const int len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray utf8 = text.mid(i, len).toUtf8();
        QByteArray piece;
        size_t consumed = 0;
        if (encoder().valid() && encoder().convert(utf8.constData(), utf8.size(), piece, consumed)) {
            out += piece;
        } else {
            out += '?';
            // Keeps the first failure only, as an index in UTF-16 units of the text.
            if (firstUnencodable && *firstUnencodable < 0)
                *firstUnencodable = i;
        }
        i += len;
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; }))
        return QString::fromLatin1(bytes);
    QByteArray utf8;
    int pos = 0;
    while (pos < bytes.size()) {
        size_t consumed = 0;
        QByteArray piece;
        const bool ok = decoder().valid()
            && decoder().convert(bytes.constData() + pos, size_t(bytes.size() - pos), piece, consumed);
        utf8 += piece;
        pos += int(consumed);
        if (ok)
            break;
        // Skip the bytes of the sequence that did not convert.
        utf8 += "\xEF\xBF\xBD";
        // The byte after the bad one gets its own try: 41 82 20 gives "A", U+FFFD and a space, as
        // 20 cannot follow 82.
        pos += 1;
    }
    return QString::fromUtf8(utf8);
}

qint64 firstUndecodable(const QByteArray &bytes, qint64 from)
{
    if (from < 0 || from >= bytes.size())
        return -1;
    size_t consumed = 0;
    QByteArray ignored;
    // With no converter nothing past `from` can be vouched for, so `from` itself is reported.
    if (!decoder().valid())
        return from;
    if (decoder().convert(bytes.constData() + from, size_t(bytes.size() - from), ignored, consumed))
        return -1;
    // `consumed` counts from `from`; the sum is an index into the whole array.
    return from + qint64(consumed);
}

} // namespace cp932
