#include "MixRecorder.h"
#include "SpeechRequirement.h"
#include "announce/speech/OpenJTalkEngine.h"
#include "sound/Mixer.h"
#include "support/SpeechRig.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Long enough that plenty of speech is still to come when a test stops it or replaces it.
const QString kLong = QString::fromUtf8("ご乗車ありがとうございます。このバスは市役所前、中央公園を経由して、"
                                        "市民病院東口バスターミナル行きです。");
const QString kStop = QString::fromUtf8("次は市役所前です");
// The longest "■" may take to silence the speech.
constexpr int kStopBoundMs = 50;
constexpr int kWaitMs = 20000; // only a guard against hanging, never a measure

// Widening to qint64 and multiplying before dividing avoids both overflow and a loss of whole
// frames. At 48,000 frames a second, 50 ms would be 2,400 frames.
qint64 framesOf(int ms)
{
    return qint64(mixer::kSampleRate) * ms / 1000;
}

} // namespace

// Speech through the mixer's speech channel, checked on what the mixer
// hands to SDL's disk driver and on the file that driver writes.
class TestSpeechPlayback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(mixer::open());
        QCOMPARE(mixer::driverName(), QStringLiteral("disk"));
        recorder_.install();
        QVERIFY(voiceDir_.isValid());
        engine_ = new OpenJTalkEngine(testsupport::speechResources(voiceDir_.path()), this);
        MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(engine_->create());
    }

    // Missing pieces make the engine unavailable (without touching the
    // working one, which owns the synthesiser's global state).
    void unavailableWithoutDictionary()
    {
        QTemporaryDir empty;
        OpenJTalkEngine::Resources resources = testsupport::speechResources(voiceDir_.path());
        resources.dictionary = empty.path();
        OpenJTalkEngine engine(resources);
        QVERIFY(!engine.create());
        QCOMPARE(engine.speak(kStop), QString());
        QCOMPARE(engine.state(), int(SpeechEngine::kStateFailed));
    }

    void speechIsAudible()
    {
        QSignalSpy started(engine_, &OpenJTalkEngine::audioStarted);
        const qint64 mark = recorder_.frames();
        QString heard;
        SpeechEngine::Listener listener;
        listener.heard = [&heard](const QString &, const QString &reading) { heard = reading; };
        engine_->setListener(listener);
        // Not rendered yet: the reading comes with the speech.
        QCOMPARE(engine_->speak(kStop), QString());
        QCOMPARE(engine_->state(), int(SpeechEngine::kStateSpeaking));
        QVERIFY(started.wait(kWaitMs));
        engine_->setListener({});
        QVERIFY2(heard.contains(QString::fromUtf8("シヤクショマエ")), qPrintable(heard));
        QCOMPARE(started.first().at(1).toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(!engine_->isSpeaking(), kWaitMs);
        // Waits for the mixer to pass the end of the sound.
        const qint64 end = recorder_.frames();
        QTRY_VERIFY_WITH_TIMEOUT(recorder_.frames() > end + framesOf(30), kWaitMs);
        const qint64 loud = MixRecorder::loudFramesFrom(recorder_.buffers(), mark);
        QVERIFY2(loud > framesOf(500), qPrintable(QString::number(loud)));
    }

    void stopSilencesAtOnce()
    {
        QSignalSpy started(engine_, &OpenJTalkEngine::audioStarted);
        const qint64 mark = recorder_.frames();
        engine_->speak(kLong);
        QVERIFY(started.wait(kWaitMs));
        // Speech is reaching the device.
        QTRY_VERIFY_WITH_TIMEOUT(
            MixRecorder::loudFramesFrom(recorder_.buffers(), mark) > framesOf(100), kWaitMs);
        engine_->stop();
        stopFrame_ = recorder_.frames();
        QVERIFY(!engine_->isSpeaking());
        QTRY_VERIFY_WITH_TIMEOUT(recorder_.frames() > stopFrame_ + framesOf(300), kWaitMs);
        const QVector<MixRecorder::Buffer> buffers = recorder_.buffers();
        speechStartFrame_ = MixRecorder::firstLoudFrameFrom(buffers, mark);
        const qint64 last = MixRecorder::lastLoudFrame(buffers);
        QVERIFY2(last < stopFrame_ + framesOf(kStopBoundMs),
            qPrintable(QStringLiteral("last loud frame %1, stop at %2").arg(last).arg(stopFrame_)));
    }

    void newItemCutsTheOldOneOff()
    {
        QSignalSpy started(engine_, &OpenJTalkEngine::audioStarted);
        engine_->speak(kLong);
        // Spoken before, so rendered already: it starts within speak().
        QCOMPARE(started.count(), 1);
        QVERIFY(engine_->isSpeaking());
        engine_->speak(QString::fromUtf8("はい"));
        QVERIFY(!engine_->isSpeaking());
        QVERIFY(started.wait(kWaitMs));
        const auto audio = started.last().at(0).value<SpeechAudio>();
        QVERIFY2(audio.samples.size() < audio.sampleRate, "the short item plays, not the long one");
        engine_->stop();
    }

    // A stop before the synthesis is done drops it: only the next item plays.
    void stopBeforeSynthesisDropsIt()
    {
        QSignalSpy started(engine_, &OpenJTalkEngine::audioStarted);
        // Not spoken before, so not yet rendered.
        engine_->speak(kLong + QString::fromUtf8("お忘れ物のないようご注意ください。"));
        engine_->stop();
        engine_->speak(QString::fromUtf8("いいえ")); // not rendered yet either
        QVERIFY(started.wait(kWaitMs));
        QTest::qWait(0);
        QCOMPARE(started.count(), 1);
        const auto audio = started.first().at(0).value<SpeechAudio>();
        // The short item, not the long one (several seconds).
        QVERIFY(audio.samples.size() < 2 * audio.sampleRate);
        engine_->stop();
    }

    // Last: closing the device writes out the disk driver's file, which
    // must show the same stop.
    void diskOutputShowsTheStop()
    {
        // Zero means that stopSilencesAtOnce() did not get as far as its stop, and there is
        // nothing to compare.
        QVERIFY(stopFrame_ > 0);
        // The record is copied while the recorder is still installed; the recorder is then removed
        // before the mixer closes.
        const QVector<MixRecorder::Buffer> mixed = recorder_.buffers();
        recorder_.uninstall();
        mixer::close();
        QFile file(qEnvironmentVariable("SDL_DISKAUDIOFILE"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QVector<MixRecorder::Buffer> written
            = MixRecorder::fromRaw(file.readAll(), mixer::kOutputChannels, mixer::kFramesPerBuffer);
        // The driver may write silence before the mixer's first buffer: align
        // the two on the start of the stopped item's speech.
        qint64 fileStart = -1;
        for (const MixRecorder::Buffer &b : written) {
            if (b.peak >= MixRecorder::kLoud) {
                fileStart = b.firstFrame;
                break;
            }
        }
        const qint64 mixStart = MixRecorder::firstLoudFrameFrom(mixed, 0);
        QVERIFY(fileStart >= 0 && mixStart >= 0);
        // Both searches start from the beginning and so meet at the first loud buffer of the run.
        // If that is frame 1,000 in the mix and 3,000 in the file, the offset is 2,000, and a stop
        // at 5,000 is looked for at 7,000.
        const qint64 offset = fileStart - mixStart;
        const qint64 stopInFile = stopFrame_ + offset;
        const qint64 speechInFile = speechStartFrame_ + offset;
        QVERIFY2(MixRecorder::loudFramesFrom(written, speechInFile) > framesOf(100), "speech is in the file");
        qint64 lastLoudBeforeNext = -1;
        for (const MixRecorder::Buffer &b : written) {
            // Silence is required from 50 to 300 ms after the stop. The window ends there because
            // the stop test waited that long, so later items cannot fall into it.
            if (b.firstFrame >= stopInFile + framesOf(kStopBoundMs)
                && b.firstFrame < stopInFile + framesOf(300))
                QVERIFY2(b.peak < MixRecorder::kLoud, qPrintable(QString::number(b.firstFrame - stopInFile)));
            if (b.firstFrame < stopInFile + framesOf(300) && b.peak >= MixRecorder::kLoud)
                lastLoudBeforeNext = b.firstFrame;
        }
        // Loud sound must exist at or after the start of the stopped item; otherwise the silence
        // found above could come from a wrong alignment.
        QVERIFY(lastLoudBeforeNext >= speechInFile);
    }

private:
    MixRecorder recorder_;
    QTemporaryDir voiceDir_;
    OpenJTalkEngine *engine_ = nullptr;
    // Both positions count frames of the recorder, not of the file, and pass from the stop test to
    // the disk test.
    qint64 stopFrame_ = 0;
    qint64 speechStartFrame_ = 0;
};

// Creates a core application without a GUI; the signal waits need its event loop.
QTEST_GUILESS_MAIN(TestSpeechPlayback)
#include "tst_speechplayback.moc"
