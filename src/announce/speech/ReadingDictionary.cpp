#include "announce/speech/ReadingDictionary.h"

#include "announce/speech/ReadingText.h"
#include "core/files/SafeFile.h"
#include "core/tape/TapeFileLocator.h"
#include "core/text/Lines.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <functional>

const QString ReadingDictionary::kFileName = QStringLiteral("readings.csv");

namespace {

QString problem(const QString &text)
{
    // Both values go into one arg() call, so a marker such as %1 inside a text quoted from the
    // user's file is not replaced.
    return QStringLiteral("読みの辞書 %1: %2").arg(ReadingDictionary::kFileName, text);
}

QString lineProblem(int line, const QString &text)
{
    return problem(QStringLiteral("%1 行目: %2").arg(line).arg(text));
}

// A reading quoted in a message is cut to this many characters.
constexpr int kMaxReadingShown = 40;

} // namespace

ReadingDictionary ReadingDictionary::load(const QString &folder, QStringList *problems)
{
    ReadingDictionary dictionary;
    // Whatever stands under the name counts, a folder, FIFO or link loop
    // too, so that the reader can say why it is no list; nothing by that
    // name is no list and nothing to say.
    const QString path = tape::locateNamed(folder, kFileName, tape::Entries::Any);
    if (path.isEmpty())
        return dictionary;
    const safefile::ReadResult file = safefile::readFile(path, kMaxBytes);
    if (!file.ok()) {
        problems->append(problem(file.problem.description()));
        return dictionary;
    }
    const QByteArray &bytes = file.bytes;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        problems->append(problem(QStringLiteral("UTF-8 ではないため使いません")));
        return dictionary;
    }
    int badLines = 0;
    const auto bad = [&badLines, problems](int line, const QString &why) {
        if (++badLines <= kMaxLinesNamed)
            problems->append(lineProblem(line, why));
    };
    for (const textlines::NumberedLine &line : textlines::listLines(text)) {
        const QStringList fields = line.text.split(QLatin1Char(','));
        if (fields.size() != 2) {
            bad(line.number, QStringLiteral("「表記,よみ」の形ではありません"));
            continue;
        }
        const QString spelling = fields[0].trimmed();
        const QString reading = fields[1].trimmed();
        // A spelling of nothing but marks the reader leaves out (U+FEFF) is none.
        const QString key = readingtext::normalized(spelling);
        if (key.isEmpty()) {
            bad(line.number, QStringLiteral("表記がありません"));
            continue;
        }
        if (!dictionary.insert(key, reading))
            bad(line.number,
                QStringLiteral("よみ「%1」がかなではありません").arg(reading.left(kMaxReadingShown)));
    }
    if (badLines > kMaxLinesNamed)
        problems->append(
            problem(QStringLiteral("使えない行は全部で %1 行あります（初めの %2 行を示しました）")
                        .arg(badLines)
                        .arg(kMaxLinesNamed)));
    return dictionary;
}

bool ReadingDictionary::add(const QString &spelling, const QString &reading)
{
    // Matched as the reader sees the text, so 髙島屋 and 高島屋 are one entry.
    return insert(readingtext::normalized(spelling), reading);
}

bool ReadingDictionary::insert(const QString &key, const QString &reading)
{
    if (key.isEmpty() || !readingtext::isKana(reading))
        return false;
    const auto known = readings_.find(key);
    if (known != readings_.end()) {
        // A later entry of the same spelling replaces the earlier.
        *known = readingtext::katakana(reading);
        return true;
    }
    readings_.insert(key, readingtext::katakana(reading));
    QVector<int> &lengths = lengths_[key[0]];
    const int length = int(key.size());
    const auto place = std::lower_bound(lengths.begin(), lengths.end(), length, std::greater<int>());
    if (place == lengths.end() || *place != length)
        lengths.insert(place, length);
    count_ = int(readings_.size());
    return true;
}

int ReadingDictionary::longestMatch(const QString &text, int pos, QString *reading) const
{
    if (pos >= text.size())
        return 0;
    const auto lengths = lengths_.constFind(text[pos]);
    if (lengths == lengths_.constEnd())
        return 0;
    for (const int length : *lengths) {
        if (pos + length > text.size())
            continue;
        const auto entry = readings_.constFind(text.mid(pos, length));
        if (entry != readings_.constEnd()) {
            *reading = *entry;
            return length;
        }
    }
    return 0;
}
