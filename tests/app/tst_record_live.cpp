/*
 * Runs the simulator inside the test process and records it through the same menu action a user
 * would trigger, then checks the finished video's place, streams, length, pictures and sound. Each
 * test builds its own Simulator, starts and stops with the one toggling action, and polls until
 * the program reports the result, since writing ends some time after the stop. The tests share a
 * temporary home folder, set up before the first of them, and the Videos entry in it; a test that
 * changes the entry has to put it back.
 */
#include "core/clock/ProgramClock.h"
#include "extensions/Extensions.h"
#include "support/FileBytes.h"
#include "support/ProgramRun.h"
#include "support/SimulatorRig.h"
#include "support/WaveRead.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Looks the action up by object name because its text switches between 録画開始 and 録画停止. Gives null
// when the menu has no such action, so callers check before triggering.
QAction *recordAction(Simulator &sim)
{
    for (QAction *action : sim.program->extensions()->contextMenu()->actions())
        if (action->objectName() == QLatin1String("record"))
            return action;
    return nullptr;
}

} // namespace

// Recording from the panel window's context menu, on the real clock.
class TestRecordLive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The user's Videos folder, where a recording goes, is the test's own.
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        // A value inherited from the session would otherwise win over $HOME/.config, and the real
        // user-dirs.dirs would be read.
        qputenv("XDG_CONFIG_HOME", home_.filePath(".config").toUtf8());
        setVideosEntry("XDG_VIDEOS_DIR=\"$HOME/Videos\"\n");
    }

    // The folder `xdg-user-dir VIDEOS` answers: the one user-dirs.dirs
    // names, made when missing, else home.
    void recordingFolderIsTheUsersVideos_data()
    {
        QTest::addColumn<QByteArray>("userDirs"); // "-": no file
        QTest::addColumn<QString>("folder"); // under home
        QTest::newRow("named") << QByteArray("XDG_VIDEOS_DIR=\"$HOME/Filme\"\n") << "Filme";
        // The music line comes first so that taking the first entry, whatever its key, fails this
        // row.
        QTest::newRow("named home") << QByteArray("XDG_MUSIC_DIR=\"$HOME/m\"\nXDG_VIDEOS_DIR=\"$HOME/\"\n")
                                    << "";
        QTest::newRow("not named") << QByteArray("XDG_MUSIC_DIR=\"$HOME/Music\"\n") << "";
        QTest::newRow("no file") << QByteArray("-") << "";
    }
    void recordingFolderIsTheUsersVideos()
    {
        QFETCH(QByteArray, userDirs);
        QFETCH(QString, folder);
        setVideosEntry(userDirs);
        Simulator sim(home_.filePath("f.in4"));
        const QString found = sim.program->recordingFolder();
        // Put back before the comparisons: a failing QCOMPARE returns at once and would leave this
        // row's entry to the later tests.
        setVideosEntry("XDG_VIDEOS_DIR=\"$HOME/Videos\"\n");
        // Going through QDir drops a trailing slash, so the entry "$HOME/" compares equal to the
        // home folder itself.
        QCOMPARE(QDir(found).absolutePath(), QDir(home_.filePath(folder)).absolutePath());
        // Nothing in the test makes "Filme", so this holds only if asking for the folder created
        // it.
        QVERIFY(QFileInfo(found).isDir());
    }

    // The red mark of a recording sits beside ">>", which it neither covers
    // nor takes the clicks of.
    void recordingMarkLeavesTheWideningButtonFree()
    {
        Simulator sim(home_.filePath("m.in4"));
        QAction *record = recordAction(sim);
        QVERIFY(record);
        record->trigger();
        // Looked up after the trigger, as the mark does not exist before a recording has started.
        auto *mark = sim.ctl().findChild<QWidget *>("recordingMark");
        auto *widen = sim.ctl().findChild<QWidget *>("Check4");
        QVERIFY(mark && widen);
        QVERIFY(mark->isVisibleTo(&sim.ctl()));
        QVERIFY(!mark->geometry().intersects(widen->geometry()));
        QVERIFY(sim.ctl().rect().contains(mark->geometry()));
        // childAt gives the topmost child, the one a click would reach. QRect's bottomRight is the
        // last pixel inside, so all three points belong to the button.
        for (const QPoint p :
            { widen->geometry().center(), widen->geometry().topLeft(), widen->geometry().bottomRight() })
            QCOMPARE(sim.ctl().childAt(p), widen);
        record->trigger();
        // Stopping is not the end of the work: the Simulator must stay alive until the action can
        // be used again.
        QTRY_VERIFY_WITH_TIMEOUT(record->isEnabled(), 30000);
    }

    // Quitting while recording finishes the video before the program ends,
    // also when 録画停止 has begun writing it.
    void quittingFinishesTheRecording_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("recording") << false;
        QTest::newRow("being written") << true;
    }
    void quittingFinishesTheRecording()
    {
        QFETCH(bool, stopped);
        Simulator sim(home_.filePath("q.in4"));
        QVERIFY(sim.press({ "系統", "1", "2", "区間", "1", "リセット" }));
        QAction *record = recordAction(sim);
        QVERIFY(record);
        record->trigger();
        QVERIFY(sim.press({ "wait:600", "データ送り", "wait:400" }));
        // In the second row this stops the recording, so the close event below arrives right after
        // the stop instead of during the recording.
        if (stopped)
            record->trigger();
        QCloseEvent close;
        // sendEvent delivers before it returns, so whether the window accepted the close can be
        // read on the next line.
        QCoreApplication::sendEvent(&sim.ctl(), &close);
        QVERIFY(close.isAccepted());
        QTRY_VERIFY_WITH_TIMEOUT(!sim.program->lastRecording().isEmpty(), 30000);
        QVERIFY(!sim.program->isRecording());
        const QString video = sim.program->lastRecording();
        QVERIFY2(QFileInfo(video).size() > 1000, qPrintable(video));
        // A plain return, not a skip: the checks above already count without ffprobe.
        if (QStandardPaths::findExecutable("ffprobe").isEmpty())
            return;
        const testsupport::ProgramRun probe = testsupport::runProgram(
            "ffprobe", { "-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", video });
        QCOMPARE(probe.exitCode, 0);
        QCOMPARE(probe.out.trimmed(), QByteArray("video\naudio"));
    }

    // Started, pressed on for a few seconds, stopped: a video of what was on
    // screen with the chime in its sound track, the red mark shown meanwhile.
    void startPressStop()
    {
        if (QStandardPaths::findExecutable("ffprobe").isEmpty())
            QSKIP("needs ffprobe and ffmpeg (Debian ffmpeg)");
        Simulator sim(home_.filePath("a.in4"));
        QVERIFY(sim.press({ "系統", "1", "2", "区間", "1", "リセット" }));
        QAction *record = recordAction(sim);
        QVERIFY(record);
        QCOMPARE(record->text(), QStringLiteral("録画開始"));
        QVERIFY(!sim.ctl().findChild<QWidget *>("recordingMark"));

        QElapsedTimer took;
        took.start();
        // Read next to the start of `took`, just before the trigger: `took` gives offsets into the
        // recording directly, while this turns the program's own atMs times into such offsets.
        const qint64 startedAtMs = ProgramClock::instance().nowMs();
        record->trigger();
        QCOMPARE(record->text(), QStringLiteral("録画停止"));
        auto *mark = sim.ctl().findChild<QWidget *>("recordingMark");
        QVERIFY(mark && mark->isVisibleTo(&sim.ctl()));
        // Quiet first, then the stop-request chime, then on to the next stop.
        QTest::qWait(700);
        // Taken before the key is pressed, so the chime cannot start ahead of this offset.
        const qint64 chimeAtMs = took.elapsed();
        QVERIFY(sim.press({ "key:Z", "wait:1000", "送り", "wait:1000" }));
        const double recordedS = took.elapsed() / 1000.0;
        // How long the windows go unanswered while the file is written: a figure, not a check.
        QElapsedTimer writing, sinceTick;
        qint64 longestGapMs = 0;
        QTimer tick;
        // The timer fires only when the event loop runs, so the longest time between two ticks
        // shows how long the windows were blocked.
        QObject::connect(
            &tick, &QTimer::timeout, [&]() { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
        writing.start();
        sinceTick.start();
        tick.start(5);
        record->trigger();
        // No tick can fire inside trigger(), and none may follow if the file is ready at once, so
        // this stretch is counted by hand.
        longestGapMs = std::max(longestGapMs, sinceTick.elapsed());
        QVERIFY(!mark->isVisibleTo(&sim.ctl()));
        QTRY_VERIFY_WITH_TIMEOUT(!sim.program->lastRecording().isEmpty(), 30000);
        tick.stop();
        qInfo("recorded %.1f s; written in %lld ms, the windows unanswered for at most %lld ms", recordedS,
            writing.elapsed(), longestGapMs);
        QCOMPARE(record->text(), QStringLiteral("録画開始"));
        QVERIFY(record->isEnabled());

        const QString video = sim.program->lastRecording();
        QCOMPARE(QFileInfo(video).absolutePath(), QDir(home_.filePath("Videos")).absolutePath());
        QVERIFY2(QFileInfo(video).fileName().startsWith("michikaze-"), qPrintable(video));
        const testsupport::ProgramRun probe = testsupport::runProgram("ffprobe",
            { "-v", "error", "-show_entries", "stream=codec_type,r_frame_rate,nb_frames", "-show_entries",
                "format=duration", "-of", "json", video });
        QCOMPARE(probe.exitCode, 0);
        const QJsonObject info = QJsonDocument::fromJson(probe.out).object();
        const QJsonArray streams = info["streams"].toArray();
        QCOMPARE(streams.size(), 2);
        QCOMPARE(streams[0].toObject()["codec_type"].toString(), QStringLiteral("video"));
        QCOMPARE(streams[0].toObject()["r_frame_rate"].toString(), QStringLiteral("30/1"));
        QCOMPARE(streams[1].toObject()["codec_type"].toString(), QStringLiteral("audio"));
        // As long as it ran, give or take the stop's own moment.
        const int frames = streams[0].toObject()["nb_frames"].toString().toInt();
        // The waits alone make 2.7 s, about 81 frames; at that length 67 to 95 would pass, half a
        // second either way.
        QVERIFY2(std::abs(frames - recordedS * 30) < 15, qPrintable(QString::number(frames)));
        // What was shown changes: not one picture over and over.
        const QString stills = home_.filePath("stills");
        QDir().mkpath(stills);
        QCOMPARE(testsupport::runProgram(
                     "ffmpeg", { "-v", "error", "-i", video, "-vf", "fps=2", stills + "/s%03d.png" })
                     .exitCode,
            0);
        // Equal pictures collapse into one entry, so a frozen video would leave a single one.
        QSet<QByteArray> pictures;
        for (const QString &name : QDir(stills).entryList({ "s*.png" }, QDir::Files))
            pictures << testsupport::readAll(stills + "/" + name);
        QVERIFY2(pictures.size() > 1, qPrintable(QString::number(pictures.size())));

        const testsupport::Wave w = testsupport::soundTrackOf(video, home_.filePath("back.wav"));
        QCOMPARE(w.rate, 48000);
        // The chime comes after a 700 ms wait, which leaves 200 ms for the encoder to smear it
        // forward.
        QVERIFY2(testsupport::peakBetween(w, 0, 500) < 100, "heard before anything played");
        QVERIFY2(testsupport::peakBetween(w, chimeAtMs, chimeAtMs + 500) > 1000, "no chime where it rang");
        // The announcement of the next stop, where it was spoken.
        const QJsonArray spoken = sim.state()["spoken"].toArray();
        QVERIFY(!spoken.isEmpty());
        // From program clock to recording offset: started at 5000 and spoken at 6700 means 1700 ms
        // into the sound track.
        const qint64 spokenAtMs = spoken.last().toObject()["atMs"].toInteger() - startedAtMs;
        // Rules out an announcement made before the chime, such as one from the presses that
        // preceded the recording.
        QVERIFY2(spokenAtMs > chimeAtMs, qPrintable(QString::number(spokenAtMs)));
        // The voice's own samples open with about 0.3 s of silence.
        QVERIFY2(testsupport::peakBetween(w, spokenAtMs, spokenAtMs + 600) > 1000, "not heard where spoken");
    }

private:
    // Replaces user-dirs.dirs with the given text; "-" leaves no file at all. A failed write marks
    // the test as failed but returns only from here, so the caller carries on.
    void setVideosEntry(const QByteArray &userDirs)
    {
        const QString file = home_.filePath(".config/user-dirs.dirs");
        QDir().mkpath(home_.filePath(".config"));
        QFile::remove(file);
        if (userDirs != "-")
            QVERIFY(testsupport::writeFile(file, userDirs));
    }

    // Lives as long as the test object, so settings and videos of earlier tests are still there
    // for later ones.
    QTemporaryDir home_;
};

QTEST_MAIN(TestRecordLive)
#include "tst_record_live.moc"
