/*
 * Converts romaji to katakana by scanning from left to right against a table of syllables. The
 * table is generated from consonant rows plus a list of irregular spellings. At each position
 * toKatakana first settles a closing N, then a doubled consonant, and only then looks up a
 * syllable, so the order of these steps shapes the result.
 */
#include "announce/speech/Romaji.h"

#include <QHash>

namespace romaji {
namespace {

// Must cover the longest spelling in the table, such as SHI or KYA; a longer entry would never be
// found.
constexpr int kLongestSyllable = 3;
const QChar kSokuon(0x30C3); // ッ
const QChar kN(0x30F3); // ン

// The table is filled on the first call and shared from then on. Its keys are in capitals, as
// toKatakana searches for them.
const QHash<QString, QString> &syllables()
{
    static const QHash<QString, QString> table = [] {
        // Each row: a consonant, the kana of its five vowels (A I U E O),
        // then optional contracted sounds spelled with the row's YA YU YO.
        struct Row {
            const char *consonant;
            const char16_t *vowels;
        };
        static const Row rows[] = {
            { "", u"アイウエオ" },
            { "K", u"カキクケコ" },
            { "S", u"サシスセソ" },
            { "T", u"タチツテト" },
            { "N", u"ナニヌネノ" },
            { "H", u"ハヒフヘホ" },
            { "M", u"マミムメモ" },
            { "R", u"ラリルレロ" },
            { "G", u"ガギグゲゴ" },
            { "Z", u"ザジズゼゾ" },
            { "D", u"ダヂヅデド" },
            { "B", u"バビブベボ" },
            { "P", u"パピプペポ" },
        };
        const QString vowels = QStringLiteral("AIUEO");
        QHash<QString, QString> t;
        for (const Row &row : rows) {
            const QString c = QLatin1String(row.consonant);
            const QString kana = QString::fromUtf16(row.vowels);
            // The same index picks the vowel and its kana, so a row needs five kana in the order A
            // I U E O: K with index 2 gives KU and ク.
            for (int v = 0; v < vowels.size(); ++v)
                t.insert(c + vowels[v], kana.mid(v, 1));
            if (!c.isEmpty()) {
                // KYA is キャ: the I-kana of the row and a small ya.
                t.insert(c + QStringLiteral("YA"), kana.mid(1, 1) + QChar(0x30E3));
                t.insert(c + QStringLiteral("YU"), kana.mid(1, 1) + QChar(0x30E5));
                t.insert(c + QStringLiteral("YO"), kana.mid(1, 1) + QChar(0x30E7));
            }
        }
        const struct {
            const char *spelling;
            const char16_t *kana;
        } others[] = {
            { "YA", u"ヤ" },
            { "YU", u"ユ" },
            { "YO", u"ヨ" },
            { "YE", u"イェ" },
            { "WA", u"ワ" },
            { "WI", u"ヰ" },
            { "WE", u"ヱ" },
            { "WO", u"ヲ" },
            { "SHI", u"シ" },
            { "SHA", u"シャ" },
            { "SHU", u"シュ" },
            { "SHE", u"シェ" },
            { "SHO", u"ショ" },
            { "CHI", u"チ" },
            { "CHA", u"チャ" },
            { "CHU", u"チュ" },
            { "CHE", u"チェ" },
            { "CHO", u"チョ" },
            { "TSU", u"ツ" },
            { "FU", u"フ" },
            { "JI", u"ジ" },
            { "JA", u"ジャ" },
            { "JU", u"ジュ" },
            { "JE", u"ジェ" },
            { "JO", u"ジョ" },
            { "DZU", u"ヅ" },
            { "VU", u"ヴ" },
        };
        for (const auto &o : others)
            t.insert(QLatin1String(o.spelling), QString::fromUtf16(o.kana));
        return t;
    }();
    return table;
}

bool isVowelOrY(QChar c)
{
    return QStringLiteral("AIUEOY").contains(c);
}

} // namespace

// Empty input gives an empty result as well, so the caller cannot tell it from a spelling that
// failed.
QString toKatakana(const QString &romaji)
{
    const QString text = romaji.toUpper();
    QString out;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // Past the end this is a null character, neither vowel nor Y nor equal to a letter, so a
        // final N becomes ン.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        // N closes a syllable unless a vowel or Y follows: SENNIN is セン-ニン.
        if (c == QLatin1Char('N') && !isVowelOrY(next)) {
            // Settled before the test for doubled letters, as NN would otherwise give ッ. An N
            // before a vowel joins it: KENI is ケニ.
            out += kN;
            ++i;
            continue;
        }
        // A doubled consonant (HAKKA) and TCH (MATCHA) are a small tsu.
        if (!isVowelOrY(c) && (c == next || (c == QLatin1Char('T') && next == QLatin1Char('C')))) {
            // Only the first letter is used up; the second begins the next syllable. HAKKA gives
            // ハ, ッ, カ, while HAKK fails on the K left over.
            out += kSokuon;
            ++i;
            continue;
        }
        bool matched = false;
        for (int length = kLongestSyllable; length > 0 && !matched; --length) {
            // Near the end mid() returns fewer than `length` characters, so a final KA already
            // matches at length 3 and `i` moves past the end. The outer loop then simply stops.
            const auto it = syllables().constFind(text.mid(i, length));
            if (it != syllables().constEnd()) {
                out += *it;
                i += length;
                matched = true;
            }
        }
        if (!matched)
            return QString();
    }
    return out;
}

} // namespace romaji
