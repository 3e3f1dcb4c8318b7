#include "announce/speech/KanaReader.h"

#include "announce/speech/MecabDictionary.h"

#include <QStringList>
#include <iterator>
#include <mecab.h>

namespace {

// Fields of an IPA dictionary entry: part of speech first, reading at 7,
// pronunciation at 8.
constexpr int kPartOfSpeech = 0;
constexpr int kReadingField = 7;
constexpr int kPronunciationField = 8;
const QString kSymbol = QStringLiteral("記号");
const QString kUnset = QStringLiteral("*");

// Pauses the synthesiser understands; other symbols (brackets, dots) are
// left out.
const QString kPauses = QStringLiteral("、。？！,.?!");

bool isKanji(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF)
        || c.isSurrogate() || u == 0x3005; // 々
}

QString katakanaOf(const QString &surface)
{
    QString out;
    for (QChar c : surface) {
        const ushort u = c.unicode();
        if (u >= 0x3041 && u <= 0x3096)
            out += QChar(u + 0x60); // hiragana to katakana
        else if (!isKanji(c))
            out += c;
    }
    return out;
}

QString readingOfNode(const QString &surface, const QString &feature)
{
    const QStringList fields = feature.split(QLatin1Char(','));
    if (fields.value(kPartOfSpeech) == kSymbol) {
        QString pauses;
        for (QChar c : surface) {
            if (kPauses.contains(c))
                pauses += c;
        }
        return pauses;
    }
    for (int field : { kPronunciationField, kReadingField }) {
        const QString value = fields.value(field);
        if (!value.isEmpty() && value != kUnset)
            return value;
    }
    return katakanaOf(surface);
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
    char *argv[] = { args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data() };
    tagger_.reset(MeCab::createTagger(int(std::size(argv)), argv));
    dictionary_ = dictionary;
    // A dictionary in another encoding or layout would not read は as ワ.
    if (tagger_ && reading(QStringLiteral("次は")) == QStringLiteral("ツギワ"))
        return true;
    tagger_.reset();
    dictionary_.clear();
    return false;
}

QString KanaReader::reading(const QString &text) const
{
    if (!tagger_)
        return QString();
    const QByteArray utf8 = text.toUtf8();
    QString out;
    for (const MeCab::Node *node = tagger_->parseToNode(utf8.constData(), size_t(utf8.size())); node;
         node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        const QString surface = QString::fromUtf8(node->surface, int(node->length));
        out += readingOfNode(surface, QString::fromUtf8(node->feature));
    }
    return out;
}
