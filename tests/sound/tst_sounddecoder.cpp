#include "ToneWav.h"
#include "sound/DecoderLibrary.h"
#include "sound/Mixer.h"
#include "sound/SoundDecoder.h"
#include "sound/SoundFonts.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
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

QTEST_GUILESS_MAIN(TestSoundDecoder)
#include "tst_sounddecoder.moc"
