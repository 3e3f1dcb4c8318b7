/*
 * Turns text into katakana in layers, each taking what the one before left over. The text is
 * normalised, the user's spellings are replaced, and the stretches between them go through MeCab.
 * In its tokens, runs of numerals are joined with the counter after them, other tokens use the
 * dictionary's pronunciation, and words without one are read character by character. The tagger
 * must be open before tokens are asked for, and the dictionary's pages are released once at the
 * end of each reading.
 */
#include "announce/speech/KanaReader.h"

#include "announce/speech/KanjiTables.h"
#include "announce/speech/MecabDictionary.h"
#include "announce/speech/NumberReading.h"
#include "announce/speech/ReadingText.h"
#include "announce/speech/Romaji.h"

#include <QStringList>
#include <iterator>
#include <mecab.h>

const QChar KanaReader::kUnreadOpen(u'[');
const QChar KanaReader::kUnreadClose(u']');

namespace {

// Fields of an IPA dictionary entry: part of speech and its first
// subdivision, reading at 7, pronunciation at 8.
constexpr int kPartOfSpeech = 0;
constexpr int kSubdivision = 1;
constexpr int kReadingField = 7;
constexpr int kPronunciationField = 8;
const QString kSymbol = QStringLiteral("記号");
const QString kNoun = QStringLiteral("名詞");
const QString kNumber = QStringLiteral("数");
const QString kAlphabet = QStringLiteral("アルファベット");
// Stands in a field that has no value, so it counts as no reading.
const QString kUnset = QStringLiteral("*");

// Pauses the synthesiser understands; other symbols (brackets, dots) are
// left out. Full-width comma and stop become the Japanese ones.
const QString kPauses = QStringLiteral("、。？！,.?!");
// The two strings run in parallel: the character at position 1 here, ．, becomes the one at
// position 1 below, 。.
const QString kWidePauses = QStringLiteral("，．");
const QString kWidePausesAs = QStringLiteral("、。");

QString pauseOf(QChar c)
{
    if (kPauses.contains(c))
        return QString(c);
    const int wide = int(kWidePauses.indexOf(c));
    return wide < 0 ? QString() : QString(kWidePausesAs[wide]);
}

// The pronunciation is tried first because it carries the spoken sound: the particle は has ハ as
// its reading but ワ as its pronunciation. An entry with too few fields gives an empty string, as
// value() returns one past the end of the list.
QString dictionaryReading(const QStringList &fields)
{
    for (int field : { kPronunciationField, kReadingField }) {
        const QString value = fields.value(field);
        if (!value.isEmpty() && value != kUnset)
            return value;
    }
    return QString();
}

// The tag alone is not enough: a word tagged as a number that holds any character other than a
// numeral is left to its dictionary reading.
bool isNumberToken(const QStringList &features, const QString &surface)
{
    if (features.value(kPartOfSpeech) != kNoun || features.value(kSubdivision) != kNumber)
        return false;
    for (QChar c : surface) {
        if (!numbers::isNumeral(c))
            return false;
    }
    return true;
}

bool isSeparator(const QString &surface)
{
    return surface == QStringLiteral("，") || surface == QStringLiteral(",");
}

} // namespace

KanaReader::KanaReader() = default;
KanaReader::~KanaReader() = default;

bool KanaReader::open(const QStringList &dictionaries)
{
    for (const QString &dictionary : dictionaries) {
        if (tryOpen(dictionary))
            return true;
    }
    return false;
}

bool KanaReader::tryOpen(const QString &dictionary)
{
    // With no mecabrc on the machine MeCab would refuse to start; an empty
    // configuration is enough once the dictionary is named.
    QString rc = mecabdic::rcFile();
    if (rc.isEmpty())
        rc = QStringLiteral("/dev/null");
    // Separate arguments, so that folders with blanks in their names work.
    QByteArray args[] = { "michikaze", "-r", rc.toLocal8Bit(), "-d", dictionary.toLocal8Bit() };
    // These point into the byte arrays of args, which must outlive the call to createTagger.
    char *argv[] = { args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data() };
    // The files are mapped on creation; any mapped already are another's.
    DictionaryPages others;
    others.find(dictionary);
    tagger_.reset(MeCab::createTagger(int(std::size(argv)), argv));
    dictionary_ = dictionary;
    if (tagger_) {
        // Needs the mappings noted before the tagger was created; without them, those of another
        // reader would be taken for this one's and could be gone when they are released.
        pages_.find(dictionary, &others);
        pages_.mapTouchedPagesOnly();
    }
    // A dictionary in another encoding or layout would not read は as ワ.
    if (tagger_ && reading(QStringLiteral("次は")) == QStringLiteral("ツギワ"))
        return true;
    // The tagger goes first and its mappings are forgotten right after, so no later release works
    // on addresses that are no longer mapped. The reader is then closed again and open can try the
    // next folder.
    tagger_.reset();
    pages_.find(QString());
    dictionary_.clear();
    return false;
}

// Copies each node's text and features, because MeCab owns the nodes and reuses them on its next
// parse. The surface points into the input and has no terminator, hence the explicit length. The
// nodes marking the start and end of the sentence carry no text and are skipped.
std::vector<KanaReader::Token> KanaReader::tokens(const QString &text) const
{
    std::vector<Token> out;
    const QByteArray utf8 = text.toUtf8();
    for (const MeCab::Node *node = tagger_->parseToNode(utf8.constData(), size_t(utf8.size())); node;
         node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        out.push_back({ QString::fromUtf8(node->surface, int(node->length)),
            QString::fromUtf8(node->feature).split(QLatin1Char(',')), node->stat == MECAB_UNK_NODE });
    }
    return out;
}

QString KanaReader::reading(const QString &text) const
{
    if (!tagger_)
        return QString();
    const QString normal = readingtext::normalized(text);
    // The user's spellings are cut out first; MeCab reads what lies between.
    QString out;
    // Start of the text not yet read. With a user spelling of 2 characters at position 3 of 8,
    // characters 0 to 2 are read as a segment, the user's reading follows, and free becomes 5,
    // leaving 5 to 7 for the call after the loop.
    int free = 0;
    for (int i = 0; i < normal.size();) {
        QString userReading;
        const int length = userReadings_.longestMatch(normal, i, &userReading);
        if (length == 0) {
            ++i;
            continue;
        }
        out += readingOfSegment(normal.mid(free, i - free)) + userReading;
        i += length;
        free = i;
    }
    out += readingOfSegment(normal.mid(free));
    // Done after the last segment, since each segment, and each kanji looked up alone, may touch
    // the dictionary again.
    pages_.release();
    return out;
}

QString KanaReader::readingOfSegment(const QString &text) const
{
    if (text.isEmpty())
        return QString();
    const std::vector<Token> all = tokens(text);
    QString out;
    for (size_t i = 0; i < all.size();) {
        // On success readNumber has moved i past at least one token, so the loop advances either
        // way.
        if (readNumber(all, &i, &out))
            continue;
        out += readingOfToken(all[i]);
        ++i;
    }
    return out;
}

// Joins as many number tokens as follow each other, reads them as one number and then looks for a
// counter. Neither i nor out is changed when it returns false, so the caller can read the same
// token as an ordinary word.
bool KanaReader::readNumber(const std::vector<Token> &all, size_t *i, QString *out) const
{
    size_t end = *i;
    QString numerals;
    while (end < all.size() && isNumberToken(all[end].features, all[end].surface)) {
        numerals += all[end].surface;
        ++end;
    }
    // A comma after the number is a pause, not part of it.
    while (end > *i && isSeparator(all[end - 1].surface)) {
        // For the tokens 3 and ， end drops from 2 to 1 and the numerals shrink to 3; the comma is
        // then read as the next token and becomes 、.
        --end;
        numerals.chop(all[end].surface.size());
    }
    numbers::NumberReading number;
    if (end == *i || !numbers::read(numerals, &number))
        return false;
    for (const numbers::CounterRule &rule : numbers::counterRules()) {
        const QString counter = QString::fromUtf16(rule.surface);
        // The counter must be whole tokens: 番 is not the start of 番線.
        QString following;
        // Tokens are joined until they are at least as long as the counter, so 丁目 is found whether
        // MeCab gives it as one token or two. At the end of the text the joined part stays too
        // short and does not match.
        size_t after = end;
        while (after < all.size() && following.size() < counter.size())
            following += all[after++].surface;
        if (following == counter) {
            *out += numbers::withCounter(number, rule);
            *i = after;
            // The first rule that matches wins, so the order of the rules counts where two share a
            // surface.
            return true;
        }
    }
    *out += number.text();
    *i = end;
    return true;
}

// Symbols shrink to their pauses, known words use the dictionary, and the rest is spelled out. A
// known word whose entry has no reading falls through to the last step as well.
QString KanaReader::readingOfToken(const Token &token) const
{
    // Letters are symbols to the dictionary too, but they are read.
    if (token.features.value(kPartOfSpeech) == kSymbol && token.features.value(kSubdivision) != kAlphabet) {
        QString pauses;
        for (QChar c : token.surface)
            pauses += pauseOf(c);
        return pauses;
    }
    if (!token.unknown) {
        const QString known = dictionaryReading(token.features);
        if (!known.isEmpty())
            return known;
    }
    return readingByCharacter(token.surface);
}

// Walks code points rather than QChars, so a kanji stored as a surrogate pair is looked up whole.
// A character that fits no branch and is no pause adds nothing.
QString KanaReader::readingByCharacter(const QString &surface) const
{
    QString out;
    for (const uint code : surface.toUcs4()) {
        const char32_t c = code;
        if (readingtext::isKanji(c)) {
            out += readingOfKanji(c);
        } else if (readingtext::isHiragana(c) || readingtext::isKatakana(c)) {
            out += readingtext::katakana(QString::fromUcs4(&c, 1));
        } else if (c == 0x30F6 || c == 0x30F5) { // ヶ ヵ, as in 緑ヶ丘
            out += c == 0x30F6 ? QStringLiteral("ケ") : QStringLiteral("カ");
        } else if (const QString letter = readingtext::letterName(c); !letter.isEmpty()) {
            out += letter;
        } else if (numbers::NumberReading digit; numbers::read(QString::fromUcs4(&c, 1), &digit)) {
            out += digit.text();
        } else {
            out += pauseOf(QChar(c));
        }
    }
    return out;
}

// Asks the dictionary first, then the Unihan table, and marks the kanji when both fail. It parses
// anew while readingOfSegment is still going through its tokens, which works because those are
// copies.
QString KanaReader::readingOfKanji(char32_t kanji) const
{
    const QString alone = QString::fromUcs4(&kanji, 1);
    const std::vector<Token> single = tokens(alone);
    // Only a single known token that is exactly this kanji will do; anything else says nothing
    // about its own reading.
    if (single.size() == 1 && !single[0].unknown && single[0].surface == alone) {
        const QString known = dictionaryReading(single[0].features);
        if (!known.isEmpty())
            return known;
    }
    if (const char *romajiReading = kanjitables::romajiReading(kanji)) {
        const QString kana = romaji::toKatakana(QString::fromLatin1(romajiReading));
        if (!kana.isEmpty())
            return kana;
    }
    // The marks let speakable drop the kanji while the reading still shows it.
    return kUnreadOpen + alone + kUnreadClose;
}

// Drops the marks with all that stands between them: ア[X]イ becomes アイ. An opening mark that is
// never closed drops the rest of the text.
QString KanaReader::speakable(const QString &reading)
{
    QString out;
    bool unread = false;
    for (QChar c : reading) {
        if (c == kUnreadOpen)
            unread = true;
        else if (c == kUnreadClose)
            unread = false;
        else if (!unread)
            out += c;
    }
    return out;
}
