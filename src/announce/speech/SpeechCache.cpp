/*
 * Keeps each rendered speech as one file named by its key, with the reading, the samples and a
 * closing SHA-256 over all before it. read() checks a file in full before giving anything out and
 * renews its modification time; write() adds a file and then trims the folder, oldest time first.
 * Nothing is held in memory between calls, so the folder itself is the only record of what is
 * kept.
 */
#include "announce/speech/SpeechCache.h"

#include "core/files/SafeFile.h"
#include "core/files/WaveFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace {

const QByteArray kMagic("MKZSPC01");
// The magic, then sample rate, sample count and length of the reading in bytes, each 32 bits
// little-endian: 20 bytes.
constexpr int kHeaderBytes = 8 + 3 * 4;
constexpr int kHashBytes = 32;
const QString kSuffix = QStringLiteral(".speech");
// Larger than any entry the engine's largest sound makes.
constexpr qint64 kMaxEntryBytes = 80 * 1024 * 1024;
// A writer's unfinished file older than this was left by a run that ended.
constexpr qint64 kStaleTempSeconds = 600;

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

SpeechCache::SpeechCache(QString folder, qint64 limitBytes)
    : folder_(std::move(folder))
    , limitBytes_(limitBytes)
{
}

QString SpeechCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/michikaze/speech");
}

// Each option ends with a zero byte, so that "ab", "c" and "a", "bc" give different keys. The
// result is hex and so can serve as a file name. A change to the first line added here would make
// every kept entry a miss.
QByteArray SpeechCache::key(
    const QString &engineText, const QByteArray &voiceHash, const QStringList &options)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayLiteral("open_jtalk 1\n"));
    hash.addData(voiceHash.toHex() + '\n');
    for (const QString &option : options)
        hash.addData(option.toUtf8() + '\0');
    hash.addData(QByteArrayLiteral("\n"));
    hash.addData(engineText.toUtf8());
    return hash.result().toHex();
}

// Empty when the file cannot be read. The check for a regular file comes first because opening a
// FIFO would wait for a writer.
QByteArray SpeechCache::hashOfFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) ? hash.result() : QByteArray();
}

QString SpeechCache::pathOf(const QByteArray &key) const
{
    return folder_ + QLatin1Char('/') + QString::fromLatin1(key) + kSuffix;
}

// Looks only for the file; read() may still refuse what is in it.
bool SpeechCache::contains(const QByteArray &key) const
{
    return QFileInfo(pathOf(key)).isFile();
}

bool SpeechCache::read(const QByteArray &key, SpeechAudio *audio, QString *reading) const
{
    const QString path = pathOf(key);
    const safefile::ReadResult file = safefile::readFile(path, kMaxEntryBytes);
    if (!file.ok())
        return false;
    const QByteArray &b = file.bytes;
    // A damaged entry is removed, so that the text counts as missing and can be rendered anew.
    const auto damaged = [&path]() {
        QFile::remove(path);
        return false;
    };
    if (b.size() < kHeaderBytes + kHashBytes || !b.startsWith(kMagic))
        return damaged();
    const quint32 rate = qFromLittleEndian<quint32>(b.constData() + 8);
    const quint32 count = qFromLittleEndian<quint32>(b.constData() + 12);
    const quint32 readingBytes = qFromLittleEndian<quint32>(b.constData() + 16);
    // Worked out in 64 bits, since a damaged count could overflow 32. A reading of 12 bytes with
    // 16000 samples makes 20 + 12 + 32000 + 32 = 32064. Once this equals the file's size, the
    // reads below stay inside it.
    const qint64 expected = qint64(kHeaderBytes) + readingBytes + qint64(count) * 2 + kHashBytes;
    if (expected != b.size() || rate == 0 || count == 0)
        return damaged();
    const qsizetype body = b.size() - kHashBytes;
    // fromRawData() hashes the bytes in place without copying them, which holds as long as `file`
    // lives.
    if (sha256(QByteArray::fromRawData(b.constData(), body)) != b.mid(body))
        return damaged();
    *reading = QString::fromUtf8(b.constData() + kHeaderBytes, int(readingBytes));
    SpeechAudio out;
    out.sampleRate = int(rate);
    out.samples.resize(count);
    const char *samples = b.constData() + kHeaderBytes + readingBytes;
    for (quint32 i = 0; i < count; ++i)
        out.samples[i] = qFromLittleEndian<qint16>(samples + 2 * i);
    *audio = std::move(out);
    // Used now: the last to go when the folder is trimmed.
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
    return true;
}

bool SpeechCache::write(const QByteArray &key, const SpeechAudio &audio, const QString &reading) const
{
    if (audio.isEmpty() || !QDir().mkpath(folder_))
        return false;
    const QByteArray text = reading.toUtf8();
    QByteArray b = kMagic;
    b.reserve(kHeaderBytes + text.size() + audio.samples.size() * 2 + kHashBytes);
    wavefile::putLe32(b, quint32(audio.sampleRate));
    wavefile::putLe32(b, quint32(audio.samples.size()));
    wavefile::putLe32(b, quint32(text.size()));
    b += text;
    for (qint16 s : audio.samples)
        wavefile::putLe16(b, quint16(s));
    // Has to come last: the hash covers the header, the reading and the samples written so far.
    b += sha256(b);
    const bool ok = safefile::writeFile(pathOf(key), b).ok();
    trim();
    return ok;
}

// Unfinished files are cleared away even when the folder is within its limit, and their size is
// not counted.
void SpeechCache::trim() const
{
    struct Entry {
        QString path;
        qint64 size;
        QDateTime used;
    };
    std::vector<Entry> entries;
    qint64 total = 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList files
        = QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &info : files) {
        if (info.fileName().endsWith(kSuffix)) {
            entries.push_back({ info.filePath(), info.size(), info.lastModified() });
            total += info.size();
        } else if (info.fileName().endsWith(QLatin1String(".tmp"))
            && info.lastModified().secsTo(now) > kStaleTempSeconds) {
            // Left by a run killed while writing: never an entry, so never read.
            QFile::remove(info.filePath());
        }
    }
    if (total <= limitBytes_)
        return;
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.used < b.used; });
    // With a limit of 100 and entries of 60, 50 and 30, oldest first, the total of 140 falls to 80
    // after the first and the other two stay.
    for (const Entry &entry : entries) {
        if (total <= limitBytes_)
            break;
        // A file that cannot be removed still counts, so the next oldest goes in its place.
        if (QFile::remove(entry.path))
            total -= entry.size;
    }
}
