/*
 * Drives the real mixer through SDL drivers that need no sound hardware: "disk", whose output file
 * can be read back, and "dummy", which only keeps time. Most tests set the driver in the
 * environment, open the mixer, play a chunk or a wave file and wait in the event loop for the end
 * to be reported. Mixer, player and environment are shared by the whole process, so cleanup()
 * closes the mixer after each test, while the variables stay set until a later test overwrites
 * them.
 */
#include "ToneWav.h"
#include "sound/MixChunk.h"
#include "sound/Mixer.h"
#include "sound/MixerEvents.h"
#include "sound/SoundPlayer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Opening the device, the fallbacks when there is none, and the channels
// the mixer keeps apart.
class TestMixer : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void opensTheDriverTheEnvironmentNames();
    void fallsBackToDummyWithRealTiming();
    void runsSilentlyWithoutAnyDevice();
    void finishedNamesThePlayItBelongsTo();
    void speechChannelIsNotASoundChannel();
    void channelsAddAndClipInsteadOfWrapping();
    void restsWhileNothingPlays_data();
    void restsWhileNothingPlays();

private:
    QTemporaryDir dir;
};

// Qt Test runs this after each test function and each data row. Without the close, the next test's
// open() would keep the device, or the failure, of the one before and never look at its driver
// name.
void TestMixer::cleanup()
{
    mixer::setRestAfterMs(mixer::kRestAfterMs);
    SoundPlayer::instance().CloseAllSounds();
    mixer::close();
    QVERIFY(!mixer::isOpen());
    QVERIFY(mixer::driverName().isEmpty());
}

void TestMixer::opensTheDriverTheEnvironmentNames()
{
    // Both variables have to be set before open(), which picks the driver.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", dir.filePath("disk.raw").toLocal8Bit());
    QVERIFY(mixer::open());
    QCOMPARE(mixer::driverName(), QString("disk"));
    // Tried once: a second open keeps the device.
    QVERIFY(mixer::open());
    QCOMPARE(mixer::driverName(), QString("disk"));
}

void TestMixer::fallsBackToDummyWithRealTiming()
{
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    QVERIFY(mixer::open());
    QCOMPARE(mixer::driverName(), QString("dummy"));

    // Nothing is heard, but a synchronous sound still takes its length.
    const QString path = dir.filePath("one-second.wav");
    QVERIFY(tonewav::write(path, { { 500, 1000 } }));
    QElapsedTimer clock;
    // -1 marks "not called yet", since 0 would be a valid elapsed time.
    qint64 thenAt = -1;
    clock.start();
    SoundPlayer::instance().PlaySoundFile(path, "S1", true, 0, [&] { thenAt = clock.elapsed(); });
    QVERIFY(QTest::qWaitFor([&] { return thenAt >= 0; }, 10000));
    // The sound lasts 1000 ms; 50 ms are allowed for timing. A fallback that swallowed samples at
    // once would end far earlier.
    QVERIFY2(thenAt >= 950, qPrintable(QString::number(thenAt)));
}

void TestMixer::runsSilentlyWithoutAnyDevice()
{
    // Naming the drivers directly leaves out the dummy fallback that open() has, so this ends with
    // no device at all.
    QVERIFY(!mixer::openWithDrivers({ "no-such-driver" }));
    QVERIFY(!mixer::isOpen());
    // The outcome stands until close(): playing does not try again.
    QVERIFY(!mixer::open());

    const QString path = dir.filePath("silent.wav");
    QVERIFY(tonewav::write(path, { { 500, 1000 } }));
    SoundPlayer &player = SoundPlayer::instance();
    // The player's list of calls outlives each test, so only its growth is compared.
    const int before = player.calls().size();
    bool thenRan = false;
    player.PlaySoundFile(path, "S2", true, 500, [&] { thenRan = true; });
    // No event loop has run since the call, so the callback came before PlaySoundFile returned. A
    // caller waiting for the end of a synchronous sound is therefore not stuck when there is no
    // device.
    QVERIFY(thenRan);
    QCOMPARE(player.calls().size(), before + 1);
    QCOMPARE(player.calls().last().toObject().value("channel").toString(), QString("S2"));
    QVERIFY(!mixer::isPlaying(1));
    QCOMPARE(mixer::play(1, nullptr), quint64(0));
}

void TestMixer::finishedNamesThePlayItBelongsTo()
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    QVERIFY(mixer::open());
    // A fifth of a second: kSampleRate / 5 frames, one sample per output channel in each.
    std::vector<Sint16> silence(mixer::kSampleRate / 5 * mixer::kOutputChannels, 0);
    MixChunk *chunk = mixchunk::fromSamples(silence.data(), int(silence.size() * sizeof(Sint16)),
        AUDIO_S16SYS, mixer::kOutputChannels, mixer::kSampleRate);
    QVERIFY(chunk);
    // The spy has to exist before the first play, or an early end would go uncounted.
    QSignalSpy finished(mixer::events(), &MixerEvents::finished);

    const quint64 first = mixer::play(mixer::speechChannel(), chunk);
    // Started on the same channel while the first play has had no time to end, so the channel
    // number alone cannot tell the two ends apart; only the id can.
    const quint64 second = mixer::play(mixer::speechChannel(), chunk);
    QVERIFY(first != 0);
    QVERIFY(second != 0);
    QVERIFY(first != second);
    QVERIFY(QTest::qWaitFor([&] { return finished.size() == 2; }, 10000));
    QCOMPARE(finished.at(0).at(0).toInt(), mixer::speechChannel());
    QCOMPARE(finished.at(0).at(1).value<quint64>(), first);
    QCOMPARE(finished.at(1).at(1).value<quint64>(), second);
    mixchunk::dispose(chunk);
}

void TestMixer::speechChannelIsNotASoundChannel()
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    QVERIFY(mixer::open());
    // Sound channels count from 0 to kSoundChannels - 1, so this index is the first one past them.
    QCOMPARE(mixer::speechChannel(), mixer::kSoundChannels);
    // A full second, long enough to be still playing when the checks below run.
    std::vector<Sint16> silence(mixer::kSampleRate * mixer::kOutputChannels, 0);
    MixChunk *chunk = mixchunk::fromSamples(silence.data(), int(silence.size() * sizeof(Sint16)),
        AUDIO_S16SYS, mixer::kOutputChannels, mixer::kSampleRate);
    QVERIFY(mixer::play(mixer::speechChannel(), chunk) != 0);
    SoundPlayer::instance().CloseAllSounds();
    QVERIFY(mixer::isPlaying(mixer::speechChannel()));
    mixer::halt(mixer::speechChannel());
    QVERIFY(!mixer::isPlaying(mixer::speechChannel()));
    mixchunk::dispose(chunk);
}

// Two loud sounds together must clip at full scale: a plain 16-bit sum
// would wrap round to a loud click of the opposite sign.
void TestMixer::channelsAddAndClipInsteadOfWrapping()
{
    const QString output = dir.filePath("clip.raw");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", output.toLocal8Bit());
    QVERIFY(mixer::open());
    const int frames = mixer::kSampleRate / 2;
    // 25000 + 25000 = 50000 is over 32767; wrapped to 16 bits it would be 50000 - 65536 = -15536.
    std::vector<Sint16> loud(std::size_t(frames * mixer::kOutputChannels), 25000);
    MixChunk *first = mixchunk::fromSamples(loud.data(), int(loud.size() * sizeof(Sint16)), AUDIO_S16SYS,
        mixer::kOutputChannels, mixer::kSampleRate);
    MixChunk *second = mixchunk::fromSamples(loud.data(), int(loud.size() * sizeof(Sint16)), AUDIO_S16SYS,
        mixer::kOutputChannels, mixer::kSampleRate);
    QSignalSpy finished(mixer::events(), &MixerEvents::finished);
    const quint64 ids[] = { mixer::play(0, first), mixer::play(mixer::speechChannel(), second) };
    QVERIFY(ids[0] != 0 && ids[1] != 0);
    // An earlier test's halt may still be on its way: count only these two.
    const auto ended = [&] {
        int count = 0;
        for (const QList<QVariant> &signal : finished)
            count
                += signal.at(1).value<quint64>() == ids[0] || signal.at(1).value<quint64>() == ids[1] ? 1 : 0;
        return count;
    };
    QVERIFY(QTest::qWaitFor([&] { return ended() == 2; }, 10000));
    // Closed before the file is read, so that the disk driver has finished writing it.
    mixer::close();
    mixchunk::dispose(first);
    mixchunk::dispose(second);

    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    const auto *samples = reinterpret_cast<const Sint16 *>(raw.constData());
    int clipped = 0;
    for (int i = 0; i < raw.size() / int(sizeof(Sint16)); ++i) {
        // Silence gives 0, one sound alone 25000 and both together 32767, so a negative sample can
        // only come from wrapping.
        QVERIFY2(samples[i] >= 0, qPrintable(QString::number(samples[i])));
        clipped += samples[i] == 32767 ? 1 : 0;
    }
    // Both started within a buffer or two of each other.
    QVERIFY2(clipped >= (frames - 2 * mixer::kFramesPerBuffer) * mixer::kOutputChannels,
        qPrintable(QString::number(clipped)));
}

void TestMixer::restsWhileNothingPlays_data()
{
    QTest::addColumn<QByteArray>("driver");
    QTest::addColumn<bool>("rests");
    QTest::newRow("dummy") << QByteArray("dummy") << true;
    // The disk driver's file would miss the silence.
    QTest::newRow("disk") << QByteArray("disk") << false;
}

// Closed while nothing plays, so that no thread wakes every buffer; a play
// opens it again at once and the sound takes its whole length; it never
// rests in the middle of a sound.
void TestMixer::restsWhileNothingPlays()
{
    QFETCH(QByteArray, driver);
    QFETCH(bool, rests);
    qputenv("SDL_AUDIODRIVER", driver);
    qputenv("SDL_DISKAUDIOFILE", dir.filePath("rest.raw").toLocal8Bit());
    // Short, to keep the test quick, and cleanup() puts the normal delay back.
    mixer::setRestAfterMs(40);
    QVERIFY(mixer::open());
    QVERIFY(!mixer::resting());
    std::vector<Sint16> tone(mixer::kSampleRate / 4 * mixer::kOutputChannels, 3000);
    MixChunk *chunk = mixchunk::fromSamples(tone.data(), int(tone.size() * sizeof(Sint16)), AUDIO_S16SYS,
        mixer::kOutputChannels, mixer::kSampleRate);
    QVERIFY(chunk);
    QSignalSpy finished(mixer::events(), &MixerEvents::finished);
    // Looks for the id, because the spy still holds the end of the first round during the second.
    const auto ended = [&](quint64 id) {
        for (const QList<QVariant> &signal : finished)
            if (signal.at(1).value<quint64>() == id)
                return true;
        return false;
    };
    if (!rests) {
        // More than seven times the 40 ms delay, so a device that could rest would have done so.
        QTest::qWait(300);
        QVERIFY(!mixer::resting());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(mixer::resting(), 5000);
    }
    // The first round wakes the device from its rest after opening, the second from its rest after
    // a sound.
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer clock;
        clock.start();
        const quint64 id = mixer::play(1, chunk);
        QVERIFY(id != 0);
        QVERIFY(!mixer::resting());
        // Three times the rest delay, yet under half of the 250 ms sound: a rest timer left
        // running would strike here.
        QTest::qWait(120);
        QVERIFY(mixer::isPlaying(1));
        QVERIFY(!mixer::resting());
        QVERIFY(QTest::qWaitFor([&] { return ended(id); }, 10000));
        // 20 ms less than the sound's 250 ms, for timing; a start lost while the device reopens
        // would show as a shorter time.
        QVERIFY2(clock.elapsed() >= 230, qPrintable(QString::number(clock.elapsed())));
        if (rests)
            QTRY_VERIFY_WITH_TIMEOUT(mixer::resting(), 5000);
        else
            QVERIFY(!mixer::resting());
    }
    mixchunk::dispose(chunk);
}

// Needs an application object for the event loop that the waits turn, but no display.
QTEST_GUILESS_MAIN(TestMixer)
#include "tst_mixer.moc"
