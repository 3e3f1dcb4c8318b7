#include "sound/MidiLevel.h"
#include "sound/SoundFileType.h"

#include <QtTest>
#include <vector>

Q_DECLARE_METATYPE(SoundFileType)

// Which file a channel accepts: the ending picks the device, the content
// must suit it.
class TestSoundFileType : public QObject {
    Q_OBJECT
private slots:
    void typeFromEnding_data();
    void typeFromEnding();
    void contentFits_data();
    void contentFits();
    void audibleLength_data();
    void audibleLength();
    void gain_data();
    void gain();
    void shapeRaisesQuietMusicWithoutClipping();
};

void TestSoundFileType::typeFromEnding_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<SoundFileType>("type");
    QTest::newRow("lower wav") << "/snd/a.wav" << SoundFileType::Wave;
    QTest::newRow("mixed case Wav") << "/snd/a.Wav" << SoundFileType::Wave;
    QTest::newRow("upper MP3") << "/snd/A.MP3" << SoundFileType::Mpeg;
    QTest::newRow("mid") << "/snd/chime.mid" << SoundFileType::Sequencer;
    QTest::newRow("wave is not wav") << "/snd/a.wave" << SoundFileType::None;
    QTest::newRow("midi is not mid") << "/snd/a.midi" << SoundFileType::None;
    QTest::newRow("other ending") << "/snd/a.ogg" << SoundFileType::None;
    QTest::newRow("no dot needed") << "/snd/bellwav" << SoundFileType::Wave;
    QTest::newRow("only the ending") << "wav" << SoundFileType::Wave;
    QTest::newRow("blank before ending") << "/snd/a. wav" << SoundFileType::Wave;
    // The blank is inside the last three characters: "av " trims to "AV".
    QTest::newRow("trailing blank") << "/snd/a.wav " << SoundFileType::None;
    QTest::newRow("short path") << "av" << SoundFileType::None;
    QTest::newRow("empty") << "" << SoundFileType::None;
    QTest::newRow("tab is not a blank") << "/snd/a.wa\t" << SoundFileType::None;
    QTest::newRow("full-width letters") << QString::fromUtf8("/snd/a.ｗａｖ") << SoundFileType::None;
    QTest::newRow("Japanese name") << QString::fromUtf8("/音/次は 市役所前.mp3") << SoundFileType::Mpeg;
}

void TestSoundFileType::typeFromEnding()
{
    QFETCH(QString, path);
    QFETCH(SoundFileType, type);
    QCOMPARE(soundfiletype::fromPath(path), type);
}

void TestSoundFileType::contentFits_data()
{
    QTest::addColumn<SoundFileType>("type");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("fits");
    const QByteArray wave = QByteArray("RIFF\x24\x08\x00\x00WAVE", 12);
    const QByteArray avi = QByteArray("RIFF\x24\x08\x00\x00" "AVI ", 12);
    const QByteArray midi = QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01", 12);
    const QByteArray mpeg = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x00\xff\xfb", 12);
    QTest::newRow("wave as wave") << SoundFileType::Wave << wave << true;
    QTest::newRow("avi as wave") << SoundFileType::Wave << avi << false;
    QTest::newRow("midi as wave") << SoundFileType::Wave << midi << false;
    QTest::newRow("truncated wave") << SoundFileType::Wave << wave.left(8) << false;
    QTest::newRow("midi as sequence") << SoundFileType::Sequencer << midi << true;
    QTest::newRow("wave as sequence") << SoundFileType::Sequencer << wave << false;
    QTest::newRow("mpeg as mpeg") << SoundFileType::Mpeg << mpeg << true;
    QTest::newRow("wave as mpeg") << SoundFileType::Mpeg << wave << true;
    QTest::newRow("empty as mpeg") << SoundFileType::Mpeg << QByteArray() << false;
    QTest::newRow("nothing as none") << SoundFileType::None << wave << false;
}

void TestSoundFileType::contentFits()
{
    QFETCH(SoundFileType, type);
    QFETCH(QByteArray, head);
    QFETCH(bool, fits);
    QCOMPARE(soundfiletype::contentFits(type, head), fits);
}

using Samples = std::vector<std::int16_t>;
Q_DECLARE_METATYPE(Samples)

void TestSoundFileType::audibleLength_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("length");
    QTest::newRow("idle tail dropped") << Samples {900, -800, 3, -2, 1, 0, 1, -1} << 2 << 2;
    QTest::newRow("last frame kept whole") << Samples {900, -800, 700, 0, 0, 0} << 2 << 4;
    QTest::newRow("threshold counts as sound") << Samples {100, 4, 0, 0} << 1 << 2;
    QTest::newRow("nothing to drop") << Samples {1, 2, 500, 600} << 2 << 4;
    QTest::newRow("all silence") << Samples {0, 1, -3, 2} << 2 << 0;
    QTest::newRow("empty") << Samples {} << 2 << 0;
    QTest::newRow("silence inside kept") << Samples {500, 0, 0, 0, 0, 0, 500, 0} << 2 << 8;
}

void TestSoundFileType::audibleLength()
{
    QFETCH(Samples, samples);
    QFETCH(int, channels);
    QFETCH(int, length);
    QCOMPARE(int(midilevel::audibleLength(samples.data(), samples.size(), channels)), length);
}

void TestSoundFileType::gain_data()
{
    QTest::addColumn<int>("peak");
    QTest::addColumn<double>("gain");
    QTest::newRow("quiet music gets the full synth gain") << 739 << 5.0;
    QTest::newRow("boost stops at the target peak") << 8192 << 2.0;
    QTest::newRow("at the target") << 16384 << 1.0;
    QTest::newRow("loud music is never lowered") << 30000 << 1.0;
    QTest::newRow("silence") << 0 << 1.0;
}

void TestSoundFileType::gain()
{
    QFETCH(int, peak);
    QFETCH(double, gain);
    QCOMPARE(midilevel::gainFor(peak), gain);
}

void TestSoundFileType::shapeRaisesQuietMusicWithoutClipping()
{
    Samples quiet {1000, -1000, 200, -200, 2, 1, 0, 0};
    QCOMPARE(int(midilevel::shape(quiet.data(), quiet.size(), 2)), 4);
    QCOMPARE(quiet[0], std::int16_t(5000));
    QCOMPARE(quiet[1], std::int16_t(-5000));
    QCOMPARE(quiet[3], std::int16_t(-1000));

    Samples nearTarget {-12000, 6000};
    midilevel::shape(nearTarget.data(), nearTarget.size(), 2);
    QCOMPARE(nearTarget[0], std::int16_t(-16384));
    QCOMPARE(nearTarget[1], std::int16_t(8192));
}

QTEST_APPLESS_MAIN(TestSoundFileType)
#include "tst_soundfiletype.moc"
