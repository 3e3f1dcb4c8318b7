#include "ToneWav.h"
#include "sound/DecoderEntry.h"
#include "sound/DecoderLibrary.h"
#include "sound/Mixer.h"
#include "sound/SoundDecoder.h"
#include "sound/SoundFonts.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SoundFileType)

// Files decoded into whole chunks of the mixer's format.
class TestSoundDecoder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void decodes_data();
    void decodes();
    void soundFontChoice_data();
    void soundFontChoice();
    void withoutTheDecoderLibrariesOnlyWaveDecodes();
    void resamplingKeepsTheLastMilliseconds();
    void longSoundsAreCut_data();
    void longSoundsAreCut();

private:
    QTemporaryDir dir;
};

void TestSoundDecoder::initTestCase()
{
    // Decoding needs no device: it runs while the mixer plays, or before.
    QVERIFY(!mixer::isOpen());
    decoderlibrary::setFolders({ QStringLiteral(MICHIKAZE_BIN_DIR) });
    QVERIFY(tonewav::write(dir.filePath("tone.wav"), { { 500, 750 } }));
    QFile text(dir.filePath("text.mp3"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("This is no sound, only words.\n").repeated(200));
}

void TestSoundDecoder::decodes_data()
{
    const QString fixtures = QStringLiteral(MICHIKAZE_FIXTURES "/sound/");
    QTest::addColumn<QString>("path");
    QTest::addColumn<SoundFileType>("type");
    // Seconds of sound expected, with a tolerance; 0 for "cannot decode".
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("minPeak");
    QTest::newRow("wave") << dir.filePath("tone.wav") << SoundFileType::Wave << 0.75 << 0.001 << 9000;
    QTest::newRow("mp3") << fixtures + "tone.mp3" << SoundFileType::Mpeg << 0.5 << 0.1 << 9000;
    // Two half-second notes and their release, not FluidSynth's silent
    // seconds after the end; raised to the synthesiser's full gain (its
    // default gain leaves these notes below 1300).
    QTest::newRow("midi") << fixtures + "chime.mid" << SoundFileType::Sequencer << 1.3 << 0.3 << 5000;
    // The MPEG device took any file its decoders knew.
    QTest::newRow("wave as mpeg") << dir.filePath("tone.wav") << SoundFileType::Mpeg << 0.75 << 0.001 << 9000;
    QTest::newRow("midi as mpeg") << fixtures + "chime.mid" << SoundFileType::Mpeg << 1.3 << 0.3 << 5000;
    QTest::newRow("text as mpeg") << dir.filePath("text.mp3") << SoundFileType::Mpeg << 0.0 << 0.0 << 0;
    QTest::newRow("midi as wave") << fixtures + "chime.mid" << SoundFileType::Wave << 0.0 << 0.0 << 0;
    QTest::newRow("wave as midi") << dir.filePath("tone.wav") << SoundFileType::Sequencer << 0.0 << 0.0 << 0;
    QTest::newRow("missing") << dir.filePath("none.wav") << SoundFileType::Wave << 0.0 << 0.0 << 0;
    // Never read: a FIFO would hold the worker, a device link fill the memory.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("fifo.wav")).constData(), 0644) == 0);
    QVERIFY(::symlink("/dev/zero", QFile::encodeName(dir.filePath("zero.wav")).constData()) == 0);
    QTest::newRow("fifo") << dir.filePath("fifo.wav") << SoundFileType::Wave << 0.0 << 0.0 << 0;
    QTest::newRow("link to /dev/zero") << dir.filePath("zero.wav") << SoundFileType::Wave << 0.0 << 0.0 << 0;
}

void TestSoundDecoder::decodes()
{
    QFETCH(QString, path);
    QFETCH(SoundFileType, type);
    QFETCH(double, seconds);
    QFETCH(double, tolerance);
    QFETCH(int, minPeak);

    MixChunk *chunk = sounddecoder::decode(path, type);
    if (seconds == 0.0) {
        QVERIFY(!chunk);
        return;
    }
    QVERIFY(chunk);
    const int frameBytes = int(sizeof(Sint16)) * mixer::kOutputChannels;
    QCOMPARE(int(chunk->alen) % frameBytes, 0);
    const double length = double(chunk->alen) / frameBytes / mixer::kSampleRate;
    QVERIFY2(qAbs(length - seconds) <= tolerance, qPrintable(QString::number(length)));
    const auto *samples = reinterpret_cast<const Sint16 *>(chunk->abuf);
    int peak = 0;
    for (Uint32 i = 0; i < chunk->alen / sizeof(Sint16); ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    QVERIFY2(peak >= minPeak && peak <= 32767, qPrintable(QString::number(peak)));
    mixchunk::dispose(chunk);
}

void TestSoundDecoder::soundFontChoice_data()
{
    const QString mine = dir.filePath("mine.sf2");
    QFile font(mine);
    QVERIFY(font.open(QIODevice::WriteOnly));
    font.write("RIFF");
    const QString installed = soundfonts::findInstalled(soundfonts::candidates());
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("unset") << QByteArray() << installed;
    QTest::newRow("the user's") << mine.toLocal8Bit() << mine;
    QTest::newRow("first present of a list") << (dir.filePath("gone.sf2") + ";" + mine).toLocal8Bit() << mine;
    QTest::newRow("missing falls back") << dir.filePath("gone.sf2").toLocal8Bit() << installed;
}

void TestSoundDecoder::soundFontChoice()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, chosen);
    if (variable.isEmpty())
        qunsetenv("SDL_SOUNDFONTS");
    else
        qputenv("SDL_SOUNDFONTS", variable);
    QCOMPARE(soundfonts::chosen(), chosen);
    qunsetenv("SDL_SOUNDFONTS");
}

// A machine without the MP3 and MIDI libraries still plays wave files; the
// others are unplayable, as a file no decoder reads.
void TestSoundDecoder::withoutTheDecoderLibrariesOnlyWaveDecodes()
{
    const QString fixtures = QStringLiteral(MICHIKAZE_FIXTURES "/sound/");
    QTemporaryDir empty;
    decoderlibrary::setFolders({ empty.path() });
    MixChunk *wave = sounddecoder::decode(dir.filePath("tone.wav"), SoundFileType::Wave);
    MixChunk *mpeg = sounddecoder::decode(fixtures + "tone.mp3", SoundFileType::Mpeg);
    MixChunk *midi = sounddecoder::decode(fixtures + "chime.mid", SoundFileType::Sequencer);
    decoderlibrary::setFolders({ QStringLiteral(MICHIKAZE_BIN_DIR) });
    QVERIFY(wave);
    QVERIFY(!mpeg);
    QVERIFY(!midi);
    mixchunk::dispose(wave);
    // Found again once they are there.
    MixChunk *found = sounddecoder::decode(fixtures + "tone.mp3", SoundFileType::Mpeg);
    QVERIFY(found);
    mixchunk::dispose(found);
}

// Doubled to stereo and resampled to the mix rate, a sound keeps its end:
// a resampler that holds back its last samples would cut off, or fade, the
// last syllable of every announcement.
void TestSoundDecoder::resamplingKeepsTheLastMilliseconds()
{
    MixChunk *chunk = sounddecoder::decode(dir.filePath("tone.wav"), SoundFileType::Wave);
    QVERIFY(chunk);
    const auto *samples = reinterpret_cast<const Sint16 *>(chunk->abuf);
    const int count = int(chunk->alen / sizeof(Sint16));
    const int lastTenMs = mixer::kSampleRate / 100 * mixer::kOutputChannels;
    int peak = 0;
    for (int i = count - lastTenMs; i < count; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    mixchunk::dispose(chunk);
    QVERIFY2(peak >= 9000, qPrintable(QString::number(peak)));
}

namespace {

// A wave file of `seconds` of a quiet square wave, 16-bit.
QByteArray longWave(int rate, int channels, int seconds)
{
    const qint64 frames = qint64(rate) * seconds;
    QByteArray pcm(int(frames * channels * 2), Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    for (qint64 i = 0; i < frames * channels; ++i)
        out[i] = qint16((i / channels / 40) % 2 ? 3000 : -3000);
    QByteArray wav("RIFF");
    tonewav::appendLe(wav, quint32(36 + pcm.size()), 4);
    wav.append("WAVEfmt ");
    tonewav::appendLe(wav, 16, 4);
    tonewav::appendLe(wav, 1, 2);
    tonewav::appendLe(wav, quint32(channels), 2);
    tonewav::appendLe(wav, quint32(rate), 4);
    tonewav::appendLe(wav, quint32(rate * channels * 2), 4);
    tonewav::appendLe(wav, quint32(channels * 2), 2);
    tonewav::appendLe(wav, 16, 2);
    wav.append("data");
    tonewav::appendLe(wav, quint32(pcm.size()), 4);
    return wav + pcm;
}

} // namespace

// No file fills the memory with its samples: a sound is decoded up to the
// longest a sound may be, and a longer one is cut there with a word on
// standard error that names it.
void TestSoundDecoder::longSoundsAreCut_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("playedSeconds");
    QTest::newRow("20 s at 8 kHz, whole") << 8000 << 1 << 20 << 20;
    QTest::newRow("22 min at 8 kHz (20 MB), cut") << 8000 << 1 << 1310 << decoderlibrary::kMaxSeconds;
    QTest::newRow("5 min 10 s of CD sound, cut") << 44100 << 2 << 310 << decoderlibrary::kMaxSeconds;
}
void TestSoundDecoder::longSoundsAreCut()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, seconds);
    QFETCH(int, playedSeconds);
    const QString path = dir.filePath("long sound.wav");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(longWave(rate, channels, seconds));
    }
    // What is said on standard error, caught in a file.
    const QString said = dir.filePath("stderr");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int to = ::open(QFile::encodeName(said).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(to, STDERR_FILENO);
    MixChunk *chunk = sounddecoder::decode(path, SoundFileType::Wave);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(to);
    QVERIFY(chunk);
    const qint64 frames = chunk->alen / (sizeof(Sint16) * mixer::kOutputChannels);
    mixchunk::dispose(chunk);
    QVERIFY2(qAbs(frames - qint64(playedSeconds) * mixer::kSampleRate) < mixer::kSampleRate / 100,
        qPrintable(QString::number(frames)));
    QFile err(said);
    QVERIFY(err.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(err.readAll());
    if (playedSeconds < seconds)
        QVERIFY2(text.contains(path) && text.contains(QStringLiteral("300 秒を超える部分は再生しません")),
            qPrintable(text));
    else
        QCOMPARE(text, QString());
}

QTEST_GUILESS_MAIN(TestSoundDecoder)
#include "tst_sounddecoder.moc"
