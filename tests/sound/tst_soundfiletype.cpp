/*
 * Checks the rules that decide whether a file is playable and how loud MIDI music becomes, without
 * a device or an event loop. The ending of a path gives a type, and the first bytes of the content
 * must then suit that type. For synthesised music the silent tail is measured, a gain is worked
 * out from the peak, and shape() does both on one buffer. Qt runs each test once for every row of
 * the _data function that shares its name.
 */
#include "sound/SoundFileType.h"
#include "sound/midi/MidiLevel.h"

#include <QtTest>
#include <vector>

// Lets QVariant hold the type, which addColumn and QFETCH need.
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
    // The last three characters decide, in upper or lower case. That is why "bellwav" passes
    // without a dot, while "a.wave" ends in "ave" and has no type.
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
    // The blank lies outside the last three characters here, so it does not matter.
    QTest::newRow("blank before ending") << "/snd/a. wav" << SoundFileType::Wave;
    // The blank is inside the last three characters: "av " trims to "AV".
    QTest::newRow("trailing blank") << "/snd/a.wav " << SoundFileType::None;
    QTest::newRow("short path") << "av" << SoundFileType::None;
    QTest::newRow("empty") << "" << SoundFileType::None;
    QTest::newRow("tab is not a blank") << "/snd/a.wa\t" << SoundFileType::None;
    // These letters must not be folded to their ASCII forms when the case is ignored.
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
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end.
    const QByteArray wave = QByteArray("RIFF\x24\x08\x00\x00WAVE", 12);
    // The literal is split because a hex escape takes in every hex digit that follows: the A of
    // "AVI" would become part of the zero byte.
    const QByteArray avi = QByteArray("RIFF\x24\x08\x00\x00"
                                      "AVI ",
        12);
    const QByteArray midi = QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01", 12);
    const QByteArray mpeg = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x00\xff\xfb", 12);
    QTest::newRow("wave as wave") << SoundFileType::Wave << wave << true;
    QTest::newRow("avi as wave") << SoundFileType::Wave << avi << false;
    QTest::newRow("midi as wave") << SoundFileType::Wave << midi << false;
    // Eight bytes still hold "RIFF" and the size but not "WAVE", so a head that is too short is
    // refused.
    QTest::newRow("truncated wave") << SoundFileType::Wave << wave.left(8) << false;
    QTest::newRow("midi as sequence") << SoundFileType::Sequencer << midi << true;
    QTest::newRow("wave as sequence") << SoundFileType::Sequencer << wave << false;
    QTest::newRow("mpeg as mpeg") << SoundFileType::Mpeg << mpeg << true;
    // MPEG takes other formats as well, but not an empty head.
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

using Samples = std::vector<float>;
Q_DECLARE_METATYPE(Samples)

void TestSoundFileType::audibleLength_data()
{
    // Below the threshold but not zero, so the rows show that a weak residue of either sign counts
    // as silence.
    const float idle = 0.5f * midilevel::kSilence;
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("length");
    // Lengths count samples, not frames. Here the last sound is in the first stereo frame, so 2 of
    // 8 samples stay; in the next row 0.01 is in the second frame, which stays whole and gives 4.
    QTest::newRow("idle tail dropped") << Samples { 0.03f, -0.02f, idle, -idle, idle, 0, 0, -idle } << 2 << 2;
    QTest::newRow("last frame kept whole") << Samples { 0.03f, -0.02f, 0.01f, 0, 0, 0 } << 2 << 4;
    QTest::newRow("threshold counts as sound") << Samples { 0.1f, midilevel::kSilence, 0, 0 } << 1 << 2;
    QTest::newRow("nothing to drop") << Samples { idle, idle, 0.2f, 0.3f } << 2 << 4;
    QTest::newRow("all idle") << Samples { 0, idle, -idle, idle } << 2 << 0;
    QTest::newRow("empty") << Samples {} << 2 << 0;
    // Only the tail is dropped. The last sound is sample 6, and its silent partner completes the
    // frame, so all 8 stay.
    QTest::newRow("quiet inside kept") << Samples { 0.2f, 0, 0, 0, 0, 0, 0.2f, 0 } << 2 << 8;
}

void TestSoundFileType::audibleLength()
{
    QFETCH(Samples, samples);
    QFETCH(int, channels);
    QFETCH(int, length);
    // QCOMPARE wants the same type on both sides, hence the cast.
    QCOMPARE(int(midilevel::audibleLength(samples.data(), samples.size(), channels)), length);
}

void TestSoundFileType::gain_data()
{
    QTest::addColumn<float>("peak");
    QTest::addColumn<double>("gain");
    // The gain is 0.5 / peak, held between 1 and 5: 0.02 would need 25 and gets 5, 0.25 gets 2,
    // and 0.9 would get about 0.56 and stays at 1. Silence has no peak to divide by and also gets
    // 1.
    QTest::newRow("quiet music gets the full synth gain") << 0.02f << 5.0;
    QTest::newRow("boost stops at the target peak") << 0.25f << 2.0;
    QTest::newRow("at the target") << 0.5f << 1.0;
    QTest::newRow("loud music is never lowered") << 0.9f << 1.0;
    QTest::newRow("silence") << 0.0f << 1.0;
}

void TestSoundFileType::gain()
{
    QFETCH(float, peak);
    QFETCH(double, gain);
    QCOMPARE(midilevel::gainFor(peak), gain);
}

void TestSoundFileType::shapeRaisesQuietMusicWithoutClipping()
{
    // The peak of 0.05 would need a gain of 10 and gets 5, so 0.05 becomes 0.25 and -0.01 becomes
    // -0.05. The samples change in place, and the result is the length to keep: the 0.00001 in the
    // third frame is silence, which leaves 4.
    Samples quiet { 0.05f, -0.05f, 0.01f, -0.01f, 0.00001f, 0, 0, 0 };
    QCOMPARE(int(midilevel::shape(quiet.data(), quiet.size(), 2)), 4);
    QCOMPARE(quiet[0], 0.25f);
    QCOMPARE(quiet[1], -0.25f);
    QCOMPARE(quiet[3], -0.05f);

    // The peak is taken by magnitude, so the negative sample sets the gain: 0.5 / 0.4 is 1.25.
    Samples nearTarget { -0.4f, 0.2f };
    midilevel::shape(nearTarget.data(), nearTarget.size(), 2);
    QCOMPARE(nearTarget[0], -0.5f);
    QCOMPARE(nearTarget[1], 0.25f);
}

QTEST_APPLESS_MAIN(TestSoundFileType)
#include "tst_soundfiletype.moc"
