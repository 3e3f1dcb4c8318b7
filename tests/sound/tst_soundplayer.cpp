/*
 * Plays generated tones and fixture files through SoundPlayer and judges the result by the
 * recorded mix. init() opens a new DiskMix for each test; the test writes its files into it,
 * starts plays and waits in the event loop for their continuations. Then finish() hands over the
 * recording, which tells for each frequency how often, how long and together with what it was
 * heard. The player is a single instance that outlives the tests, so its call list is compared
 * with its size before. "S1" is mixer channel 0, "S2" channel 1, and so on.
 */
#include "DiskMix.h"
#include "ToneWav.h"
#include "sound/DecoderLibrary.h"
#include "sound/Mixer.h"
#include "sound/MixerEvents.h"
#include "sound/SoundPlayer.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QtTest>

// The four channels as heard: every test records the real mix through SDL's
// disk driver and listens for the tones it played.
class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void playsByEndingAndContent_data();
    void playsByEndingAndContent();
    void channelKeepsOrLosesItsSound_data();
    void channelKeepsOrLosesItsSound();
    void secondPlayRestartsFromTheBeginning();
    void channelsOverlap();
    void synchronousSoundHoldsThenUntilItEnds_data();
    void synchronousSoundHoldsThenUntilItEnds();
    void cutOffSynchronousSoundStillLetsThenRun();
    void closeAllSoundsStopsEveryChannel();
    void callsRecordWhatReachedThePlayStep();
    void mp3BeforeItsDecoderIsLoadedKeepsItsPlace();

private:
    // Frequencies in Hz. Sounds that a test must tell apart in the mix get different ones.
    static constexpr double kLow = 500;
    static constexpr double kMid = 800;
    static constexpr double kHigh = 1500;
    // Only a limit for waits that would otherwise hang; the longest sound here lasts 3 seconds.
    static constexpr int kIdleTimeoutMs = 15000;
    // Long enough for a sound to reach the recording; it serves both to let one be heard and to
    // catch one that should have stayed silent.
    static constexpr int kHeardMs = 300;

    QString tone(const QString &name, std::vector<tonewav::Tone> tones);
    static bool waitForSilence();
    static bool waitUntilHeard(int channel);
    static bool waitFor(const bool &flag);

    SoundPlayer &player = SoundPlayer::instance();
    std::unique_ptr<DiskMix> mix;
};

void TestSoundPlayer::init()
{
    // Done before every test, not once, so that each starts with the decoder libraries still to be
    // looked up; the last test depends on it.
    decoderlibrary::setFolders({ QStringLiteral(MICHIKAZE_BIN_DIR) });
    mix = std::make_unique<DiskMix>();
    QVERIFY(mix->isOpen());
}

void TestSoundPlayer::cleanup()
{
    // Without this the next init() would build its DiskMix while the old one still existed, since
    // an assignment destroys the old object only after the new one is made.
    mix.reset();
}

QString TestSoundPlayer::tone(const QString &name, std::vector<tonewav::Tone> tones)
{
    const QString path = mix->path(name);
    // QVERIFY cannot be used here: on failure it returns without a value, and this function must
    // return a string.
    if (!tonewav::write(path, tones))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

bool TestSoundPlayer::waitForSilence()
{
    // qWaitFor keeps the event loop running, so continuations and signals still arrive during the
    // wait. The speech channel is not looked at.
    return QTest::qWaitFor(
        [] {
            for (int c = 0; c < mixer::kSoundChannels; ++c) {
                if (mixer::isPlaying(c))
                    return false;
            }
            return true;
        },
        kIdleTimeoutMs);
}

// Until the channel's sound has reached the mix for a while: it is decoded
// first, and a play that has just started has not been mixed yet.
bool TestSoundPlayer::waitUntilHeard(int channel)
{
    if (!QTest::qWaitFor([channel] { return mixer::isPlaying(channel); }, kIdleTimeoutMs))
        return false;
    QTest::qWait(kHeardMs);
    // False when the sound has already ended, so this suits only sounds clearly longer than
    // kHeardMs.
    return mixer::isPlaying(channel);
}

// The flag comes by reference because a continuation sets it during the wait; a copy would stay
// false.
bool TestSoundPlayer::waitFor(const bool &flag)
{
    return QTest::qWaitFor([&flag] { return flag; }, kIdleTimeoutMs);
}

void TestSoundPlayer::playsByEndingAndContent_data()
{
    QTest::addColumn<QString>("name");
    // "tone", "mp3", "midi" or "text": what the file holds.
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("audible");
    // A file must pass twice: its ending has to be known, and its content has to suit that ending.
    // "a.wave" fails on the first, "notes.wav" and "tone.mid" on the second.
    QTest::newRow("a.Wav") << "a.Wav"
                           << "tone" << true;
    QTest::newRow("a.wave") << "a.wave"
                            << "tone" << false;
    QTest::newRow("blanks and Japanese") << QString::fromUtf8("次は 市役所前 です.wav") << "tone" << true;
    QTest::newRow("mp3") << "tone.MP3"
                         << "mp3" << true;
    QTest::newRow("midi") << "chime.mid"
                          << "midi" << true;
    QTest::newRow("text named wav") << "notes.wav"
                                    << "text" << false;
    QTest::newRow("mp3 named wav") << "tone.wav"
                                   << "mp3" << false;
    QTest::newRow("wave named mid") << "tone.mid"
                                    << "tone" << false;
}

void TestSoundPlayer::playsByEndingAndContent()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(bool, audible);

    const QString path = mix->path(name);
    if (content == "tone") {
        QVERIFY(tonewav::write(path, { { kLow, 500 } }));
    } else if (content == "text") {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a sound at all\n");
    } else {
        const QString fixture = content == "mp3" ? "tone.mp3" : "chime.mid";
        QVERIFY(QFile::copy(QStringLiteral(MICHIKAZE_FIXTURES "/sound/") + fixture, path));
    }

    bool done = false;
    const int callsBefore = player.calls().size();
    // The continuation runs for refused files too, so the same wait serves the audible and the
    // silent rows.
    player.PlaySoundFile(path, "S1", true, 0, [&] { done = true; });
    QVERIFY(waitFor(done));
    QVERIFY(!mixer::isPlaying(0));
    // A refused file leaves no entry in the call list.
    QCOMPARE(player.calls().size() - callsBefore, audible ? 1 : 0);
    // Time for a sound that should not be there to show up all the same.
    QTest::qWait(kHeardMs);

    const MixRecording recording = mix->finish();
    QVERIFY(!recording.isEmpty());
    if (audible) {
        // Well over 0.4 s of sound for a half-second file.
        QVERIFY2(recording.audibleWindows() >= 40, qPrintable(QString::number(recording.audibleWindows())));
    } else {
        QCOMPARE(recording.audibleWindows(), 0);
    }
    if (content == "tone" && audible) {
        // Only the generated tone has an exactly known length, so only it is measured to within 30
        // ms; the fixtures are held to the window count above.
        const QVector<double> runs = recording.runs(kLow);
        QCOMPARE(runs.size(), 1);
        QVERIFY(qAbs(runs.first() - 0.5) <= 0.03);
    }
}

void TestSoundPlayer::channelKeepsOrLosesItsSound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("cutOff");
    // A name that leads to no file is ignored, and the channel plays on. A file that exists but
    // cannot be played has already taken the channel, so the earlier sound is lost.
    QTest::newRow("empty name leaves it playing") << "" << false << false;
    QTest::newRow("missing file leaves it playing") << "missing.wav" << false << false;
    QTest::newRow("folder leaves it playing") << "folder.wav" << false << false;
    QTest::newRow("unknown ending stops it") << "key.wave" << true << true;
    QTest::newRow("unopenable file stops it") << "broken.wav" << true << true;
}

void TestSoundPlayer::channelKeepsOrLosesItsSound()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    QFETCH(bool, cutOff);

    // At 3 seconds the route sound would outlast the second request by far, so a shorter run in
    // the recording means that it was cut off.
    const QString routeSound = tone("route.wav", { { kMid, 3000 } });
    // The empty name must reach the player as an empty path, so it does not go through
    // mix->path().
    QString keySound = name.isEmpty() ? QString() : mix->path(name);
    if (name == "folder.wav")
        QVERIFY(QDir().mkpath(keySound));
    if (create) {
        QFile file(keySound);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A wave header over garbage for the unopenable file; for the
        // unknown ending a perfectly good wave that must not play.
        file.write(name == "broken.wav" ? QByteArray("RIFF\x10\0\0\0WAVEjunkjunk", 20)
                                        : tonewav::bytes({ { kHigh, 500 } }));
    }

    player.PlaySoundFile(routeSound, "S1", false, 0);
    QVERIFY(waitUntilHeard(0));
    bool keyDone = false;
    // Asked for as synchronous only to learn when the player is done with it: the continuation
    // runs even if nothing is played.
    player.PlaySoundFile(keySound, "S1", true, 0, [&] { keyDone = true; });
    QVERIFY(waitFor(keyDone));
    // Looked at as soon as the continuation has run; an uncut route sound still has most of its 3
    // seconds to go.
    QCOMPARE(mixer::isPlaying(0), !cutOff);
    QVERIFY(waitForSilence());

    const MixRecording recording = mix->finish();
    const QVector<double> runs = recording.runs(kMid);
    QCOMPARE(runs.size(), 1);
    // The cut comes soon after the first 300 ms were heard, so 2.5 s leaves ample room for a slow
    // machine. An uncut sound must have its full length, without a gap or a restart.
    if (cutOff)
        QVERIFY2(runs.first() < 2.5, qPrintable(QString::number(runs.first())));
    else
        QVERIFY2(qAbs(runs.first() - 3.0) <= 0.03, qPrintable(QString::number(runs.first())));
    // The file with the unknown ending holds this tone, so hearing it would mean that it was
    // played after all.
    QCOMPARE(recording.presence(kHigh).count(true), 0);
}

void TestSoundPlayer::secondPlayRestartsFromTheBeginning()
{
    // A short high mark at the start, then a long low body: every start
    // from the beginning leaves one mark in the mix.
    const QString key = tone("key.wav", { { kHigh, 60 }, { kLow, 1940 } });
    player.PlaySoundFile(key, "S1", false, 0);
    // The wait of 300 ms goes past the 60 ms mark, so the first play is well into its body when
    // the second one starts.
    QVERIFY(waitUntilHeard(0));
    bool done = false;
    player.PlaySoundFile(key, "S1", true, 0, [&] { done = true; });
    QVERIFY(waitFor(done));

    const MixRecording recording = mix->finish();
    const QVector<double> marks = recording.runs(kHigh);
    QCOMPARE(marks.size(), 2);
    const QVector<double> bodies = recording.runs(kLow);
    QCOMPARE(bodies.size(), 2);
    // The first body is cut off and falls short of its 1.94 s, while the second runs to its end:
    // 2000 ms less the mark of 60.
    QVERIFY2(bodies[0] < 1.8, qPrintable(QString::number(bodies[0])));
    QVERIFY2(qAbs(bodies[1] - 1.94) <= 0.03, qPrintable(QString::number(bodies[1])));
    // The old body stops where the new mark starts, they do not overlap.
    QVERIFY(recording.overlapWindows(kHigh, kLow) <= 2);
}

void TestSoundPlayer::channelsOverlap()
{
    const QString step = tone("step.wav", { { kLow, 1000 } });
    const QString announce = tone("announce.wav", { { kHigh, 1000 } });
    bool stepDone = false;
    bool announceDone = false;
    // Both plays are synchronous, yet the second call is made at once: waiting holds back only a
    // play's own continuation, not the other channels.
    player.PlaySoundFile(step, "S2", true, 0, [&] { stepDone = true; });
    player.PlaySoundFile(announce, "S3", true, 0, [&] { announceDone = true; });
    QVERIFY(waitFor(stepDone));
    QVERIFY(waitFor(announceDone));

    const MixRecording recording = mix->finish();
    QCOMPARE(recording.runs(kLow).size(), 1);
    QCOMPARE(recording.runs(kHigh).size(), 1);
    QVERIFY(qAbs(recording.runs(kLow).first() - 1.0) <= 0.03);
    // Of the 100 windows in a second at least 80 must hold both tones, which leaves 0.2 s for the
    // later start of the second sound.
    QVERIFY2(recording.overlapWindows(kLow, kHigh) >= 80,
        qPrintable(QString::number(recording.overlapWindows(kLow, kHigh))));
}

void TestSoundPlayer::synchronousSoundHoldsThenUntilItEnds_data()
{
    QTest::addColumn<int>("nWait");
    QTest::newRow("no pause") << 0;
    QTest::newRow("pause after") << 400;
}

void TestSoundPlayer::synchronousSoundHoldsThenUntilItEnds()
{
    QFETCH(int, nWait);
    const QString step = tone("step3s.wav", { { kLow, 3000 } });

    QElapsedTimer clock;
    qint64 finishedAt = -1;
    qint64 thenAt = -1;
    // Starts as true, so the check below passes only if the continuation really ran and found the
    // channel silent.
    bool playingAtThen = true;
    bool tickedWhilePlaying = false;
    QTimer ticker;
    ticker.setInterval(20);
    // Ticks that arrive during the sound show that the event loop goes on: a synchronous play
    // delays its continuation but does not block the thread.
    connect(&ticker, &QTimer::timeout, [&] {
        if (mixer::isPlaying(1) && thenAt < 0)
            tickedWhilePlaying = true;
    });
    const auto connection = connect(mixer::events(), &MixerEvents::finished, [&](int channel, quint64) {
        // Keeps the first end on "S2" only, as the pause is measured from there.
        if (channel == 1 && finishedAt < 0)
            finishedAt = clock.elapsed();
    });

    ticker.start();
    clock.start();
    player.PlaySoundFile(step, "S2", true, nWait, [&] {
        thenAt = clock.elapsed();
        playingAtThen = mixer::isPlaying(1);
    });
    // The call has returned, and the continuation must not have run within it.
    QCOMPARE(thenAt, qint64(-1));
    QVERIFY(QTest::qWaitFor([&] { return thenAt >= 0; }, kIdleTimeoutMs));
    // The lambda refers to local variables, so it must not stay connected beyond this function.
    disconnect(connection);

    QVERIFY2(thenAt >= 2900, qPrintable(QString::number(thenAt)));
    QVERIFY(!playingAtThen);
    QVERIFY(tickedWhilePlaying);
    QVERIFY(finishedAt >= 0);
    // The pause counts from the end of the sound, not from the call: with 400 the continuation
    // comes at least 390 ms after it. The 10 ms allow for timer rounding and for the order in
    // which the two are told of the end.
    QVERIFY2(thenAt - finishedAt >= nWait - 10,
        qPrintable(QStringLiteral("%1 after the end").arg(thenAt - finishedAt)));

    const QVector<double> runs = mix->finish().runs(kLow);
    QCOMPARE(runs.size(), 1);
    QVERIFY(qAbs(runs.first() - 3.0) <= 0.03);
}

void TestSoundPlayer::cutOffSynchronousSoundStillLetsThenRun()
{
    // A back step: the pre-announcement sound waits on "S2", and a data
    // step's sound on "S2" cuts it off; what waited must still go on.
    const QString before = tone("before.wav", { { kLow, 3000 } });
    const QString step = tone("step.wav", { { kHigh, 2000 } });
    bool beforeDone = false;
    bool stepDone = false;
    // Notes whether the second sound was already over when the first continuation ran. It must not
    // be: being cut off releases what waited at once, not after the sound that took the channel.
    bool stepDoneFirst = false;
    player.PlaySoundFile(before, "S2", true, 0, [&] {
        beforeDone = true;
        stepDoneFirst = stepDone;
    });
    QVERIFY(waitUntilHeard(1));
    // Rules out that the continuation ran before the cut.
    QVERIFY(!beforeDone);
    player.PlaySoundFile(step, "S2", true, 0, [&] { stepDone = true; });
    QVERIFY(waitFor(stepDone));
    QVERIFY(beforeDone);
    QVERIFY(!stepDoneFirst);

    const MixRecording recording = mix->finish();
    QCOMPARE(recording.runs(kLow).size(), 1);
    // Well short of its 3 seconds, so the first sound really was cut off and did not just end.
    QVERIFY(recording.runs(kLow).first() < 2.5);
    QCOMPARE(recording.runs(kHigh).size(), 1);
    QVERIFY(qAbs(recording.runs(kHigh).first() - 2.0) <= 0.03);
}

void TestSoundPlayer::closeAllSoundsStopsEveryChannel()
{
    const double tones[] = { kLow, kMid, kHigh };
    bool waitingDone = false;
    for (int c = 0; c < 3; ++c) {
        const QString path = tone(QStringLiteral("c%1.wav").arg(c), { { tones[c], 3000 } });
        const bool wait = c == 2;
        // Only the third sound is synchronous, and only its continuation sets the flag to true;
        // the others store false. The loop's wait is captured by value because it is gone when a
        // continuation runs later.
        player.PlaySoundFile(
            path, QStringLiteral("S%1").arg(c + 1), wait, 0, [&waitingDone, wait] { waitingDone = wait; });
    }
    // Each channel must have started before the common wait, or a slow one could be closed before
    // anything of it was recorded.
    for (int c = 0; c < 3; ++c)
        QVERIFY(QTest::qWaitFor([c] { return mixer::isPlaying(c); }, kIdleTimeoutMs));
    QTest::qWait(kHeardMs);
    QVERIFY(!waitingDone);
    player.CloseAllSounds();
    // No event loop runs between the call and this check, so the channels must be silent when
    // CloseAllSounds() returns. The loop takes in the fourth channel, which was never used.
    for (int c = 0; c < mixer::kSoundChannels; ++c)
        QVERIFY(!mixer::isPlaying(c));
    // A sound stopped this way still releases what waited for it.
    QVERIFY(waitFor(waitingDone));

    const MixRecording recording = mix->finish();
    for (double hz : tones) {
        // Each tone must have been heard once and cut off before its 3 seconds were over.
        QCOMPARE(recording.runs(hz).size(), 1);
        QVERIFY(recording.runs(hz).first() < 2.5);
    }
}

void TestSoundPlayer::callsRecordWhatReachedThePlayStep()
{
    const QString good = tone("good.wav", { { kLow, 100 } });
    const QString wave = tone("good.wave", { { kLow, 100 } });
    // Earlier tests have left their entries, so this size is also the index of the first new one.
    const int before = player.calls().size();
    // Of these six calls only the first and the last are recorded. The others fall out for an
    // empty path, an unknown ending, a missing file and a channel that does not exist.
    player.PlaySoundFile(good, "S1", false, 0);
    player.PlaySoundFile(QString(), "S2", true, 0);
    player.PlaySoundFile(wave, "S3", true, 0);
    player.PlaySoundFile(mix->path("missing.wav"), "S3", false, 0);
    player.PlaySoundFile(good, "S5", false, 0);
    // Channel names are accepted in lower case and recorded as they were spelled.
    player.PlaySoundFile(good, "s4", true, 0);

    // Read without any wait, so an entry must be there when PlaySoundFile returns, whether or not
    // the sound has ended.
    const QJsonArray calls = player.calls();
    QCOMPARE(calls.size() - before, 2);
    const QJsonObject first = calls.at(before).toObject();
    QCOMPARE(first.value("channel").toString(), QString("S1"));
    QCOMPARE(first.value("file").toString(), good);
    QCOMPARE(first.value("wait").toBool(), false);
    const QJsonObject second = calls.at(before + 1).toObject();
    QCOMPARE(second.value("channel").toString(), QString("s4"));
    QCOMPARE(second.value("file").toString(), good);
    QCOMPARE(second.value("wait").toBool(), true);
}

// The MP3 decoder is a library opened by the first MP3 played (init() made
// the player look for it afresh): a synchronous MP3 asked for before that
// still plays whole, and what follows it waits for its end.
void TestSoundPlayer::mp3BeforeItsDecoderIsLoadedKeepsItsPlace()
{
    const QString mp3 = mix->path("first.mp3");
    QVERIFY(QFile::copy(QStringLiteral(MICHIKAZE_FIXTURES "/sound/tone.mp3"), mp3));
    const QString after = tone("after.wav", { { kLow, 500 } });
    bool done = false;
    // The second sound starts from the first one's continuation and on another channel. Nothing
    // but that continuation keeps them apart: if it ran too early, both would be heard together.
    player.PlaySoundFile(
        mp3, "S3", true, 0, [&] { player.PlaySoundFile(after, "S2", true, 0, [&] { done = true; }); });
    QVERIFY(waitFor(done));

    const MixRecording recording = mix->finish();
    constexpr double kMp3Tone = 1000; // the fixture's sine
    const QVector<double> mp3Runs = recording.runs(kMp3Tone);
    QCOMPARE(mp3Runs.size(), 1);
    // The tolerance is wider than for the generated waves, whose length is exact.
    QVERIFY2(qAbs(mp3Runs.first() - 0.5) <= 0.05, qPrintable(QString::number(mp3Runs.first())));
    QCOMPARE(recording.runs(kLow).size(), 1);
    QCOMPARE(recording.overlapWindows(kMp3Tone, kLow), 0);
    const QVector<bool> first = recording.presence(kMp3Tone);
    const QVector<bool> second = recording.presence(kLow);
    // Compares the first window of each tone. Both are known to exist from the run counts above,
    // so neither index is -1.
    QVERIFY(first.indexOf(true) < second.indexOf(true));
}

// Provides an application object without a GUI, whose event loop the waits, timers and signals
// need.
QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
