// The reading list readings.csv: whatever the bytes, the list holds exactly
// the lines of the form "表記,よみ" whose spelling the reader sees as
// something and whose reading is kana, each found at the start of its own
// spelling with its last reading; faults are told in a bounded number of
// messages.
#include "FuzzCheck.h"
#include "announce/speech/ReadingDictionary.h"
#include "announce/speech/ReadingText.h"
#include "core/text/Lines.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

QTemporaryDir *folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // In memory where there is a place for it: the list is written at every run.
    const QString base
        = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    folder = new QTemporaryDir(base + QStringLiteral("/fuzz-readings-XXXXXX"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(data, int(size));
    // Written plainly, not synced: the list is read back at once.
    QFile file(folder->filePath(ReadingDictionary::kFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    QStringList problems;
    const ReadingDictionary readings = ReadingDictionary::load(folder->path() + QLatin1Char('/'), &problems);
    // One message for the file, or the first lines and one for the rest.
    FUZZ_CHECK(problems.size() <= ReadingDictionary::kMaxLinesNamed + 1);

    // What the list must hold, worked out from the lines themselves.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    QHash<QString, QString> expected;
    if (!decoder.hasError()) {
        const QStringList lines = textlines::split(text);
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            if (i == 0 && line.startsWith(QChar(0xFEFF)))
                line.remove(0, 1);
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char(','));
            if (fields.size() != 2)
                continue;
            const QString key = readingtext::normalized(fields[0].trimmed());
            const QString reading = fields[1].trimmed();
            if (!key.isEmpty() && readingtext::isKana(reading))
                expected.insert(key, readingtext::katakana(reading));
        }
    }
    FUZZ_CHECK(readings.size() == expected.size());
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry) {
        QString reading;
        FUZZ_CHECK(readings.longestMatch(entry.key(), 0, &reading) == entry.key().size());
        FUZZ_CHECK(reading == entry.value());
    }
    return 0;
}
