#include "announce/speech/SpeechText.h"

#include "announce/speech/KanjiTables.h"
#include "announce/speech/ReadingDictionary.h"
#include "announce/speech/ReadingText.h"
#include "announce/speech/Romaji.h"

namespace speechtext {
namespace {

const QString kBreakAfter = QStringLiteral("。、！？!?,.　 ");

QString replaced(const QString &text, const ReadingDictionary &user, const ReadingDictionary &builtin)
{
    QString out;
    for (int i = 0; i < text.size();) {
        QString reading;
        int length = user.longestMatch(text, i, &reading);
        if (length == 0)
            length = builtin.longestMatch(text, i, &reading);
        if (length == 0) {
            out += text[i++];
            continue;
        }
        out += hiragana(reading);
        i += length;
    }
    return out;
}

// One line of at most kMaxLineBytes from `text` at `from`: its length.
int lineLength(const QString &text, int from)
{
    int bytes = 0;
    int lastBreak = -1;
    int i = from;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is four bytes, counted on its first half.
        const int size = c.isLowSurrogate() ? 0
            : c.isHighSurrogate()           ? 4
            : c.unicode() < 0x80            ? 1
            : c.unicode() < 0x800           ? 2
                                            : 3;
        if (bytes + size > kMaxLineBytes)
            break;
        bytes += size;
        if (kBreakAfter.contains(c))
            lastBreak = i + 1;
    }
    if (i == text.size())
        return i - from;
    if (lastBreak > from)
        return lastBreak - from;
    // No pause: cut before the character that does not fit, never inside a pair.
    if (i > from && text[i].isLowSurrogate())
        --i;
    return std::max(1, i - from);
}

} // namespace

QString forEngine(const QString &text, const ReadingDictionary &user, const ReadingDictionary &builtin)
{
    QString flat = readingtext::normalized(text);
    // Each line is spoken on its own; a line break within an item is a pause.
    const QString pause = QStringLiteral("、");
    flat.replace(QLatin1String("\r\n"), pause);
    flat.replace(QLatin1Char('\n'), pause);
    flat.replace(QLatin1Char('\r'), pause);
    const QString whole = replaced(flat, user, builtin);
    QStringList lines;
    for (int at = 0; at < whole.size();) {
        const int length = lineLength(whole, at);
        lines << whole.mid(at, length);
        at += length;
    }
    return lines.join(QLatin1Char('\n'));
}

QString withUnihanReadings(const QString &text, const QList<char32_t> &unread)
{
    QString out;
    for (const uint code : text.toUcs4()) {
        const char32_t c = code;
        if (unread.contains(c)) {
            if (const char *romajiReading = kanjitables::romajiReading(c)) {
                const QString kana = romaji::toKatakana(QString::fromLatin1(romajiReading));
                if (!kana.isEmpty()) {
                    out += hiragana(kana);
                    continue;
                }
            }
        }
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString hiragana(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x30A1 && u <= 0x30F4) // not ヵ ヶ, which stay as in 緑ヶ丘
            c = QChar(char16_t(u - 0x60));
    }
    return out;
}

} // namespace speechtext
