/*
 * Loads the user's spelling and reading pairs and finds the longest one at a given place in a
 * text. Lines read by load go through add, which brings both halves to a standard form and files
 * them by first character, longest first. longestMatch relies on that order and can stop at its
 * first hit. Faults in the file are collected as messages while the usable lines are kept.
 */
#include "announce/speech/ReadingDictionary.h"

#include "announce/speech/ReadingText.h"
#include "core/files/SafeFile.h"
#include "core/tape/TapeFileLocator.h"
#include "core/text/Lines.h"

#include <QStringDecoder>
#include <algorithm>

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

} // namespace

ReadingDictionary ReadingDictionary::load(const QString &folder, QStringList *problems)
{
    ReadingDictionary dictionary;
    const QString path = tape::locateNamed(folder, kFileName);
    if (path.isEmpty())
        return dictionary;
    const safefile::ReadResult file = safefile::readFile(path, kMaxBytes);
    if (!file.ok()) {
        problems->append(problem(file.problem.description()));
        return dictionary;
    }
    const QByteArray &bytes = file.bytes;
    // Stateless makes a sequence cut off at the end of the file count as an error instead of being
    // held back for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works when its result is converted to a QString, so the type must be spelled out
    // here: with auto, hasError would be asked before anything was decoded.
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        problems->append(problem(QStringLiteral("UTF-8 ではないため使いません")));
        return dictionary;
    }
    const QStringList lines = textlines::split(text);
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // The mark is not white space, so trimmed() would leave it in the first spelling or in
        // front of a "#".
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() != 2) {
            problems->append(lineProblem(i + 1, QStringLiteral("「表記,よみ」の形ではありません")));
            continue;
        }
        const QString spelling = fields[0].trimmed();
        const QString reading = fields[1].trimmed();
        if (spelling.isEmpty()) {
            problems->append(lineProblem(i + 1, QStringLiteral("表記がありません")));
            continue;
        }
        // The spelling is known not to be empty here, so a refusal can only concern the reading.
        // When a spelling occurs twice, the later line wins.
        if (!dictionary.add(spelling, reading))
            problems->append(
                lineProblem(i + 1, QStringLiteral("よみ「%1」がかなではありません").arg(reading)));
    }
    return dictionary;
}

bool ReadingDictionary::add(const QString &spelling, const QString &reading)
{
    if (spelling.isEmpty() || !readingtext::isKana(reading))
        return false;
    // Matched as the reader sees the text, so 髙島屋 and 高島屋 are one entry.
    const QString key = readingtext::normalized(spelling);
    // Indexing creates a missing bucket, which is why the input is checked first.
    QVector<Entry> &bucket = entries_[key[0]];
    const Entry entry { key, readingtext::katakana(reading) };
    const auto same
        = std::find_if(bucket.begin(), bucket.end(), [&key](const Entry &e) { return e.spelling == key; });
    if (same != bucket.end()) {
        *same = entry;
        return true;
    }
    // Goes before the first shorter spelling, after those of equal length, which keeps the bucket
    // sorted for longestMatch.
    const auto place = std::find_if(
        bucket.begin(), bucket.end(), [&key](const Entry &e) { return e.spelling.size() < key.size(); });
    bucket.insert(place, entry);
    ++count_;
    return true;
}

// Compares `text` as given, so it must already be normalized like the stored spellings. The length
// counts QChars of that text, and `reading` is untouched when the result is 0.
int ReadingDictionary::longestMatch(const QString &text, int pos, QString *reading) const
{
    if (pos >= text.size())
        return 0;
    const auto bucket = entries_.constFind(text[pos]);
    if (bucket == entries_.constEnd())
        return 0;
    for (const Entry &entry : *bucket) {
        if (QStringView(text).mid(pos).startsWith(entry.spelling)) {
            *reading = entry.reading;
            return int(entry.spelling.size());
        }
    }
    return 0;
}
