/*
 * Prepares a run of the open_jtalk program and decodes the two files it writes. The program and
 * dictionary are located first, and the argument list then names the wave and trace files. From
 * the trace comes the katakana reading with its unread kanji, from the wave the samples to play.
 * The functions share only constants, and problems come back as an empty path, a message for the
 * user or false.
 */
#include "announce/speech/OpenJTalk.h"

#include "announce/speech/ReadingText.h"
#include "announce/speech/VoiceSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

namespace openjtalk {

const QChar kUnreadOpen(u'[');
const QChar kUnreadClose(u']');

namespace {

const char kProgramVariable[] = "MICHIKAZE_OPEN_JTALK";
const char kDictionaryVariable[] = "MICHIKAZE_OPEN_JTALK_DIC";
const char kDebianDictionary[] = "/var/lib/mecab/dic/open-jtalk/naist-jdic";

// A line of the text analysis: the surface, then twelve fields (part of
// speech and three subdivisions, conjugation type and form, base form,
// reading, pronunciation, accent, and two of accent chaining).
constexpr int kFields = 12;
// Both positions count from the first field after the surface, not from the start of the line.
constexpr int kPartOfSpeech = 0;
constexpr int kPronunciation = 8;
const QString kSymbol = QStringLiteral("記号");
const QString kAnalysisHeading = QStringLiteral("[Text analysis result]");
// The engine's mark of the accent nucleus in a pronunciation.
constexpr QChar kAccentMark(u'\u2019');

const QString kPauses = QStringLiteral("、。？！,.?!");
// Paired by position with the string below: the wide comma becomes 、 and the wide full stop 。.
const QString kWidePauses = QStringLiteral("，．");
const QString kWidePausesAs = QStringLiteral("、。");

// Gives an empty string for a character that is no pause, so other symbols such as brackets leave
// no trace in the reading.
QString pauseOf(QChar c)
{
    if (kPauses.contains(c))
        return QString(c);
    const int wide = int(kWidePauses.indexOf(c));
    return wide < 0 ? QString() : QString(kWidePausesAs[wide]);
}

// QString::number ignores the user's locale, so the decimal separator stays a point, as a command
// line needs: 1.2 gives 1.200.
QString number(double value)
{
    return QString::number(value, 'f', 3);
}

// Neither this nor le16 checks bounds; the caller must know that the bytes from `at` on exist.
quint32 le32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 le16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

QString findProgram()
{
    const QString given = qEnvironmentVariable(kProgramVariable);
    if (!given.isEmpty()) {
        // A variable that names something unusable gives an empty path, with no fallback to the
        // search path, so a wrong setting shows instead of another program being run.
        const QFileInfo info(given);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(QStringLiteral("open_jtalk"));
}

QString defaultDictionary()
{
    const QString given = qEnvironmentVariable(kDictionaryVariable);
    return given.isEmpty() ? QString::fromLatin1(kDebianDictionary) : given;
}

QString dictionaryProblem(const QString &folder)
{
    for (const char *name : { "sys.dic", "matrix.bin", "char.bin", "unk.dic" }) {
        if (!QFileInfo(QDir(folder).filePath(QLatin1String(name))).isFile())
            return QStringLiteral("Open JTalk の辞書がありません（%1）").arg(folder);
    }
    return QString();
}

QStringList arguments(const QString &dictionary, const QString &voiceFile, const VoiceSettings &voice,
    const QString &waveOut, const QString &traceOut, const QString &textIn)
{
    // Settings at their default are left out, which leaves the engine and voice file to their own
    // values. Speed is a percentage: 120 is passed as -r 1.200.
    QStringList args { QStringLiteral("-x"), dictionary, QStringLiteral("-m"), voiceFile };
    if (voice.speed != VoiceSettings::kDefaultSpeed)
        args << QStringLiteral("-r") << number(voice.speed / 100.0);
    if (voice.halfTones != VoiceSettings::kDefaultHalfTones)
        args << QStringLiteral("-fm") << QString::number(voice.halfTones);
    if (voice.volumeDb != VoiceSettings::kDefaultVolumeDb)
        args << QStringLiteral("-g") << QString::number(voice.volumeDb);
    args << QStringLiteral("-ow") << waveOut << QStringLiteral("-ot") << traceOut << textIn;
    return args;
}

// Reads only the lines between the analysis heading and the next empty line; a further heading
// opens the section again. `found` tells a trace without the section from one whose reading is
// empty.
Analysis analyse(const QByteArray &trace)
{
    Analysis out;
    bool inAnalysis = false;
    const QStringList lines = QString::fromUtf8(trace).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line == kAnalysisHeading) {
            inAnalysis = true;
            out.found = true;
            continue;
        }
        if (!inAnalysis)
            continue;
        if (line.isEmpty()) {
            inAnalysis = false;
            continue;
        }
        // The surface may itself hold a comma: the fields are counted from the end.
        QStringList parts = line.split(QLatin1Char(','));
        // With the surface, a full line has at least 13 parts. A surface of 1,000 makes 14: the
        // last 12 are the fields, and the first two are joined again with their comma.
        if (parts.size() < kFields + 1)
            continue;
        const QStringList fields = parts.mid(parts.size() - kFields);
        parts.resize(parts.size() - kFields);
        const QString surface = parts.join(QLatin1Char(','));
        if (fields[kPartOfSpeech] != kSymbol) {
            QString pronunciation = fields[kPronunciation];
            pronunciation.remove(kAccentMark);
            out.reading += pronunciation;
            continue;
        }
        // A symbol: a pause, or characters the dictionary does not know.
        for (const uint code : surface.toUcs4()) {
            const char32_t c = code;
            if (readingtext::isKanji(c)) {
                out.reading += kUnreadOpen + QString::fromUcs4(&c, 1) + kUnreadClose;
                // The reading marks the kanji at each place it occurs, while the list names it
                // once.
                if (!out.unread.contains(c))
                    out.unread << c;
            } else {
                out.reading += pauseOf(QChar(c));
            }
        }
    }
    return out;
}

// Accepts one or more complete WAV files back to back and joins their samples. `audio` is written
// only on success and `why` only on failure, when it must not be null.
bool readWave(const QByteArray &wave, SpeechAudio *audio, QString *why)
{
    SpeechAudio result;
    qsizetype at = 0;
    const auto fail = [why](const QString &text) {
        *why = text;
        return false;
    };
    while (at < wave.size()) {
        if (wave.size() - at < 12 || wave.mid(at, 4) != "RIFF" || wave.mid(at + 8, 4) != "WAVE")
            return fail(QStringLiteral("WAV ファイルではありません"));
        // The size field does not count the 8 bytes before its end: a size of 2036 at position 0
        // ends the file at 2044. Requiring at least 12 bytes also makes the outer loop advance on
        // every round.
        const qsizetype end = at + 8 + qsizetype(le32(wave, at + 4));
        if (end > wave.size() || end < at + 12)
            return fail(QStringLiteral("WAV ファイルが途中で切れています"));
        qsizetype chunk = at + 12;
        int rate = 0;
        bool sawFormat = false;
        bool sawData = false;
        while (chunk + 8 <= end) {
            const QByteArray id = wave.mid(chunk, 4);
            const qsizetype size = qsizetype(le32(wave, chunk + 4));
            const qsizetype body = chunk + 8;
            if (size > end - body)
                return fail(QStringLiteral("WAV ファイルが途中で切れています"));
            if (id == "fmt ") {
                // The size test must come first, since the last field read ends at byte 16 of the
                // chunk. The values asked for are format 1 (PCM), one channel and 16 bits.
                if (size < 16 || le16(wave, body) != 1 || le16(wave, body + 2) != 1
                    || le16(wave, body + 14) != 16)
                    return fail(QStringLiteral("16 ビット・モノラルの PCM ではありません"));
                rate = int(le32(wave, body + 4));
                if (rate < 8000 || rate > 192000)
                    return fail(QStringLiteral("標本化周波数 %1 Hz は使えません").arg(rate));
                sawFormat = true;
            } else if (id == "data") {
                if (!sawFormat)
                    return fail(QStringLiteral("WAV ファイルの形式がデータの後にあります"));
                // A rate of 0 means no data has been taken yet; after that, joined files must
                // agree, as the result holds a single rate.
                if (result.sampleRate != 0 && result.sampleRate != rate)
                    return fail(QStringLiteral("標本化周波数が途中で変わります"));
                result.sampleRate = rate;
                // An odd last byte is no whole sample and is dropped: 5 bytes give 2 samples.
                const qsizetype count = size / 2;
                const qsizetype old = result.samples.size();
                result.samples.resize(old + count);
                for (qsizetype i = 0; i < count; ++i)
                    result.samples[old + i] = qint16(le16(wave, body + 2 * i));
                sawData = true;
            }
            // RIFF pads chunks to an even length without counting the pad byte, so after a chunk
            // of 5 bytes the next header starts 6 bytes past the body.
            chunk = body + size + (size & 1);
        }
        if (!sawData)
            return fail(QStringLiteral("WAV ファイルに音がありません"));
        at = end;
    }
    // Empty input never enters the loop and is refused here, as are files whose data chunks hold
    // no samples.
    if (result.isEmpty())
        return fail(QStringLiteral("音がありません"));
    *audio = std::move(result);
    return true;
}

} // namespace openjtalk
