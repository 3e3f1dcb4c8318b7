/*
 * Converts names between raw code page 932 bytes and editable text without losing a byte. Escaping
 * walks the bytes character by character and keeps a character as text only if encoding that text
 * gives the same bytes; the rest become hex escapes. Unescaping reverses this and stops at the
 * first fault. The bytes 41 5C 0A become A\\\x0A and come back unchanged.
 */
#include "core/fare/NameEscape.h"

#include "core/text/Cp932.h"

#include <QList>

namespace {

constexpr char kBackslash = '\\';

bool isControl(uchar b)
{
    return b < 0x20 || b == 0x7F;
}

// Gives -1 for anything but a hex digit, which unescape relies on to reject a malformed escape.
int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

QString escapedBytes(const QByteArray &bytes)
{
    QString out;
    // Only the digits are upper-cased; the x stays lower case because unescape accepts no other.
    for (const char b : bytes)
        out += QLatin1String("\\x")
            + QString::number(uchar(b), 16).rightJustified(2, QLatin1Char('0')).toUpper();
    return out;
}

// The text of one character's bytes, or nothing when they would not come
// back the same.
std::optional<QString> plainText(const QByteArray &character)
{
    if (character.size() == 1 && (isControl(uchar(character[0])) || character[0] == kBackslash))
        return std::nullopt;
    const QString text = cp932::decode(character);
    if (text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    // A negative value after encoding means that every character had a code page 932 form.
    int bad = 0;
    if (cp932::encode(text, &bad) != character || bad >= 0)
        return std::nullopt;
    return text;
}

} // namespace

namespace nameescape {

QString escape(const QByteArray &bytes)
{
    QString out;
    for (int pos = 0; pos < bytes.size();) {
        const int length = cp932::charLength(bytes, pos);
        const QByteArray character = bytes.mid(pos, length);
        // The size test matters: a two-byte character can have 5C as its second byte, and that one
        // must not be doubled.
        if (character.size() == 1 && character[0] == kBackslash)
            out += QLatin1String("\\\\");
        else if (const auto text = plainText(character))
            out += *text;
        else
            out += escapedBytes(character);
        pos += length;
    }
    return out;
}

std::optional<QByteArray> unescape(const QString &text, Failure *failure)
{
    auto fail = [failure](int index, const QString &message) -> std::optional<QByteArray> {
        // Callers get a position counted from 1, in UTF-16 units.
        if (failure)
            *failure = { index + 1, message };
        return std::nullopt;
    };
    QByteArray out;
    const int size = int(text.size());
    for (int i = 0; i < size;) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(kBackslash)) {
            if (i + 1 < size && text.at(i + 1) == QLatin1Char(kBackslash)) {
                out += kBackslash;
                i += 2;
                continue;
            }
            // The length test comes first, so a cut-off escape such as \x4 fails without reading
            // past the end.
            const bool hex = i + 3 < size && text.at(i + 1) == QLatin1Char('x')
                && hexValue(text.at(i + 2)) >= 0 && hexValue(text.at(i + 3)) >= 0;
            if (!hex)
                return fail(i, QStringLiteral("bad escape \"%1\" (write \\\\ or \\xNN)").arg(text.mid(i, 4)));
            out += char(hexValue(text.at(i + 2)) * 16 + hexValue(text.at(i + 3)));
            i += 4;
            continue;
        }
        // A surrogate pair is taken as one character, so the error message shows its full code
        // point.
        const int length = c.isHighSurrogate() && i + 1 < size ? 2 : 1;
        const QString character = text.mid(i, length);
        int bad = 0;
        const QByteArray encoded = cp932::encode(character, &bad);
        if (bad >= 0 || character.contains(QChar::ReplacementCharacter))
            return fail(i,
                QStringLiteral("\"%1\" (U+%2) has no code page 932 form")
                    .arg(character,
                        QString::number(character.toUcs4().value(0), 16)
                            .rightJustified(4, QLatin1Char('0'))
                            .toUpper()));
        out += encoded;
        i += length;
    }
    return out;
}

} // namespace nameescape
