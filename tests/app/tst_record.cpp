#include "app/FrameRecorder.h"
#include "core/files/WaveFile.h"
#include "support/FileBytes.h"
#include "support/MappedLibraries.h"
#include "support/ProgramRun.h"
#include "support/WaveRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using testsupport::peakBetween;
using testsupport::readWave;
using testsupport::Wave;

const QString kProgram = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze");
// The demo route set, lamp test included, then on to the stop whose name is
// too long for the display and scrolls.
const QString kToTheScrollingName = QStringLiteral(
    "系統,1,2,区間,1,リセット,データ送り,データ送り,データ送り,データ送り,データ送り,データ送り");

testsupport::ProgramRun record(const QTemporaryDir &dir, const QString &folder, QStringList args)
{
    QDir(dir.path()).mkpath(folder);
    return testsupport::runProgram(kProgram,
        QStringList {
            "--settings", dir.filePath("a.in4"), "--record", dir.filePath(folder + "/frame%05d.png") }
            + args,
        120000);
}

// Settings `a.in4` in `dir` without the demo's own sounds, for the tests
// that place each sound they make.
bool quietSettings(const QTemporaryDir &dir)
{
    QStringList presses;
    for (int slot : { 0, 1, 8, 9, 10 })
        presses << QStringLiteral("frmOption.txtSelectSound(%1)=").arg(slot);
    // The pre-announcement sound's group is behind the stepping sounds' one.
    presses << "frmOption.Option5(0)=1"
            << "frmOption.txtSelectSound(3)="
            << "frmOption.Command4";
    const QString settings = dir.filePath("a.in4");
    return testsupport::runProgram(kProgram,
               { "--settings", settings, "--press", presses.join(','), "--save-settings", settings })
               .exitCode
        == 0;
}

QStringList frames(const QTemporaryDir &dir, const QString &folder)
{
    return QDir(dir.filePath(folder)).entryList({ "frame*.png" }, QDir::Files, QDir::Name);
}

QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject stateOf(const QByteArray &out)
{
    return QJsonDocument::fromJson(out).object();
}

} // namespace

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    // Time moves by frames only: the lamp test is exactly three seconds of
    // pictures, the scroll moves, and a second run is the same byte for byte.
    void framesFollowTheVirtualClock()
    {
        QTemporaryDir dir;
        const QStringList args { "--press", kToTheScrollingName, "--length", "10" };
        const testsupport::ProgramRun a = record(dir, "a", args);
        QVERIFY(a.finished);
        QCOMPARE(a.exitCode, 0);
        QVERIFY2(a.err.contains("recording: frames 300/300"), a.err.constData());
        const QStringList names = frames(dir, "a");
        QCOMPARE(names.size(), 300);
        QCOMPARE(names.first(), QStringLiteral("frame00000.png"));
        QCOMPARE(names.last(), QStringLiteral("frame00299.png"));

        QVector<QByteArray> shot;
        for (const QString &name : names)
            shot << bytes(dir.filePath("a/" + name));
        // リセット at 0 ms: eights until 3000 ms (frame 90), the stop after.
        for (int i = 1; i < 90; ++i)
            QVERIFY2(shot[i] == shot[0], qPrintable(QString::number(i)));
        QVERIFY(shot[90] != shot[89]);
        // The long name waits, then moves: many different pictures at the end.
        QSet<QByteArray> late(shot.begin() + 210, shot.end());
        QVERIFY2(late.size() > 20, qPrintable(QString::number(late.size())));

        const testsupport::ProgramRun b = record(dir, "b", args);
        QCOMPARE(b.exitCode, 0);
        QCOMPARE(frames(dir, "b"), names);
        for (const QString &name : names)
            QVERIFY2(bytes(dir.filePath("b/" + name)) == bytes(dir.filePath("a/" + name)), qPrintable(name));
    }

    // A frame holds exactly the picture the display draws: the one --render
    // writes of it once the lamp test is over, at the zoom of the run. It is
    // compressed, not stored: a frame of raw pixels takes far longer to write.
    void framesHoldTheDrawnPicture_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::newRow("zoom 1") << "1";
        QTest::newRow("zoom 3") << "3";
    }
    void framesHoldTheDrawnPicture()
    {
        QFETCH(QString, zoom);
        QTemporaryDir dir;
        const testsupport::ProgramRun r = record(dir, "z",
            { "--zoom", zoom, "--press", "系統,1,2,区間,1,リセット", "--length", "4", "--render",
                dir.filePath("drawn.png") });
        QCOMPARE(r.exitCode, 0);
        const QImage drawn = QImage(dir.filePath("drawn.png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!drawn.isNull());
        QCOMPARE(drawn.width(), int(std::lround(564 * zoom.toDouble())));
        const QStringList names = frames(dir, "z");
        QCOMPARE(names.size(), 120);
        // From after the lamp test (frame 90) to the end, nothing moves.
        for (int n : { 95, 110, 119 }) {
            const QString path = dir.filePath("z/" + names[n]);
            QCOMPARE(QImage(path).convertToFormat(QImage::Format_ARGB32), drawn);
            QVERIFY2(QFileInfo(path).size() < qint64(drawn.width()) * drawn.height(),
                qPrintable(QString::number(QFileInfo(path).size())));
        }
        QVERIFY(QImage(dir.filePath("z/" + names[0])).convertToFormat(QImage::Format_ARGB32) != drawn);
    }

    // A frame that cannot be written ends the run with status 1, and every
    // frame written, before it and after it, goes; what was in its place
    // stays.
    void aFrameThatCannotBeWrittenLeavesNoFrames_data()
    {
        QTest::addColumn<int>("blocked");
        QTest::newRow("first") << 0;
        QTest::newRow("within") << 7;
        QTest::newRow("last") << 29;
    }
    void aFrameThatCannotBeWrittenLeavesNoFrames()
    {
        QFETCH(int, blocked);
        QTemporaryDir dir;
        const QString name = QStringLiteral("frame%1.png").arg(blocked, 5, 10, QLatin1Char('0'));
        QVERIFY(QDir(dir.path()).mkpath("b/" + name));
        const testsupport::ProgramRun r = record(dir, "b", { "--length", "1" });
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(("cannot write " + dir.filePath("b/" + name)).toUtf8()), r.err.constData());
        QCOMPARE(r.err.count("cannot write"), 1);
        QCOMPARE(QDir(dir.filePath("b")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { name });
    }

    // Without --length the recording ends with the frame at which the last
    // press (here a wait) is done.
    void lengthOfThePresses()
    {
        QTemporaryDir dir;
        const testsupport::ProgramRun r
            = record(dir, "f", { "--fps", "60", "--press", "系統,1,2,区間,1,リセット,wait:1000" });
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(frames(dir, "f").size(), 4 * 60 + 1);
    }

    // Every sound and announcement started is heard from that moment, and
    // nothing before the first.
    void soundTrackWhereSoundsStarted()
    {
        QTemporaryDir dir;
        QVERIFY(quietSettings(dir));
        const testsupport::ProgramRun r = record(dir, "s",
            { "--press",
                "系統,1,2,区間,1,リセット,wait:500,key:Z,wait:1500,送り,wait:2000,データ送り,key:Z,送り,wait:"
                "3000",
                "--state" });
        QCOMPARE(r.exitCode, 0);
        const QJsonObject state = stateOf(r.out);
        const QJsonArray sounds = state["sounds"].toArray();
        const QJsonArray spoken = state["spoken"].toArray();
        QCOMPARE(sounds.size(), 2);
        QVERIFY2(spoken.size() == 2, "no speech: open_jtalk, its dictionary and the voice Mei are needed");
        // The chime 500 ms after the lamp test; the first announcement at 5000.
        QCOMPARE(sounds[0].toObject()["atMs"].toInteger(), 3500);
        QCOMPARE(spoken[0].toObject()["atMs"].toInteger(), 5000);
        QList<qint64> starts;
        for (const QJsonValue &v : sounds)
            starts << v.toObject()["atMs"].toInteger();
        for (const QJsonValue &v : spoken)
            starts << v.toObject()["atMs"].toInteger();

        const int frameCount = int(frames(dir, "s").size());
        QCOMPARE(frameCount, 10 * 30 + 1);
        const Wave w = readWave(dir.filePath("s/frame.wav"));
        QCOMPARE(w.rate, 48000);
        QCOMPARE(w.channels, 2);
        QCOMPARE(qint64(w.peaks.size()), qint64(frameCount) * 48000 / 30);
        const qint64 first = *std::min_element(starts.begin(), starts.end());
        QCOMPARE(peakBetween(w, 0, first), 0);
        for (qint64 start : starts)
            QVERIFY2(peakBetween(w, start, start + 150) > 1000, qPrintable(QString::number(start)));
    }

    // A channel asked to play a file that is there stops what it played,
    // as the player stops it, also when the new file turns out unplayable;
    // a missing file leaves it playing.
    void aNewSoundOnTheChannelCutsTheOld_data()
    {
        QTest::addColumn<QString>("next"); // the key sound of the second key
        QTest::addColumn<bool>("cut");
        QTest::newRow("unplayable file") << "junk.wav" << true;
        QTest::newRow("no such file") << "none.wav" << false;
    }
    void aNewSoundOnTheChannelCutsTheOld()
    {
        QFETCH(QString, next);
        QFETCH(bool, cut);
        QTemporaryDir dir;
        // Three seconds of a steady tone.
        QByteArray pcm;
        constexpr int kRate = 22050;
        for (int i = 0; i < 3 * kRate; ++i)
            wavefile::putLe16(
                pcm, quint16(qint16(std::lround(16000 * std::sin(2 * 3.14159265 * 440 * i / kRate)))));
        testsupport::writeFile(dir.filePath("tone.wav"), wavefile::fromSamples(pcm, kRate, 1));
        testsupport::writeFile(dir.filePath("junk.wav"), "not a sound at all");
        const QString presses
            = QStringLiteral("frmOption.txtSelectSound(1)=%1,frmOption.Command4,1,wait:1000,"
                             "frmOption.txtSelectSound(1)=%2,frmOption.Command4,2,wait:2500")
                  .arg(dir.filePath("tone.wav"), dir.filePath(next));
        const testsupport::ProgramRun r = record(dir, "c", { "--press", presses, "--state" });
        QCOMPARE(r.exitCode, 0);
        const QJsonArray sounds = stateOf(r.out)["sounds"].toArray();
        QCOMPARE(sounds.size(), 1);
        const qint64 start = sounds[0].toObject()["atMs"].toInteger();
        const Wave w = readWave(dir.filePath("c/frame.wav"));
        QVERIFY(peakBetween(w, start, start + 900) > 8000);
        const int after = peakBetween(w, start + 1100, start + 2900);
        QVERIFY2(cut ? after == 0 : after > 8000, qPrintable(QString::number(after)));
    }

    // The video of a 20 s run of the demo route: the lamp test, steps to the
    // long scrolling name, two chimes and two announcements, checked with
    // FFmpeg's own tools.
    void videoOfTheDemoRun()
    {
        if (QStandardPaths::findExecutable("ffprobe").isEmpty())
            QSKIP("needs ffprobe and ffmpeg (Debian ffmpeg)");
        QTemporaryDir dir;
        QVERIFY(quietSettings(dir));
        const QString video = dir.filePath("run.mp4");
        const testsupport::ProgramRun r = testsupport::runProgram(kProgram,
            { "--settings", dir.filePath("a.in4"), "--record", video, "--length", "20", "--press",
                "系統,1,2,区間,1,リセット,wait:500,key:Z,wait:1500,送り,wait:2000,データ送り,データ送り,"
                "データ送り,"
                "データ送り,データ送り,データ送り,key:Z,送り",
                "--state" },
            120000);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains("recording: frames 600/600"), r.err.constData());
        const testsupport::ProgramRun probe = testsupport::runProgram("ffprobe",
            { "-v", "error", "-show_entries",
                "stream=codec_type,codec_name,r_frame_rate,nb_frames,sample_rate", "-show_entries",
                "format=duration", "-of", "json", video });
        QCOMPARE(probe.exitCode, 0);
        const QJsonObject info = stateOf(probe.out);
        const QJsonArray streams = info["streams"].toArray();
        QCOMPARE(streams.size(), 2);
        const QJsonObject v = streams[0].toObject(), a = streams[1].toObject();
        QCOMPARE(v["codec_name"].toString(), QStringLiteral("h264"));
        QCOMPARE(v["r_frame_rate"].toString(), QStringLiteral("30/1"));
        QCOMPARE(v["nb_frames"].toString(), QStringLiteral("600"));
        QCOMPARE(a["codec_name"].toString(), QStringLiteral("aac"));
        QCOMPARE(a["sample_rate"].toString(), QStringLiteral("48000"));
        QVERIFY2(std::abs(info["format"].toObject()["duration"].toString().toDouble() - 20.0) < 0.05,
            probe.out.constData());

        // The sound track decoded back: quiet until the first chime, heard
        // where every sound and announcement began.
        const testsupport::Wave w = testsupport::soundTrackOf(video, dir.filePath("back.wav"));
        QCOMPARE(w.rate, 48000);
        QVERIFY(std::abs(w.peaks.size() - 20 * 48000) < 48000 / 10);
        const QJsonObject state = stateOf(r.out);
        QList<qint64> starts;
        for (const char *key : { "sounds", "spoken" })
            for (const QJsonValue &item : state[key].toArray())
                starts << item.toObject()["atMs"].toInteger();
        QCOMPARE(starts.size(), 4);
        const qint64 first = *std::min_element(starts.begin(), starts.end());
        QCOMPARE(first, 3500);
        // AAC smears a sound over its 21 ms frames: a margin of two.
        QVERIFY2(
            peakBetween(w, 0, first - 50) < 100, qPrintable(QString::number(peakBetween(w, 0, first - 50))));
        for (qint64 start : starts)
            QVERIFY2(peakBetween(w, start, start + 150) > 1000, qPrintable(QString::number(start)));
    }

    // A recording killed at any moment leaves the old video or the new one,
    // whole, never neither and never a part; the new file it was writing is
    // removed by the next recording once it is old.
    void killedRecordingKeepsOldOrNew_data()
    {
        QTest::addColumn<int>("killAfterMs");
        for (int ms : { 150, 400, 700, 1000, 1400, 1800, 2300, 2800, 9000 })
            QTest::addRow("killed after %d ms", ms) << ms;
    }
    void killedRecordingKeepsOldOrNew()
    {
        QFETCH(int, killAfterMs);
        if (QStandardPaths::findExecutable("ffprobe").isEmpty())
            QSKIP("needs ffprobe (Debian ffmpeg)");
        QTemporaryDir dir;
        const QString video = dir.filePath("take.mp4");
        const QByteArray old("an old take that must survive");
        {
            QFile file(video);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        QCOMPARE(::chmod(QFile::encodeName(video).constData(), 0640), 0);
        QProcess p;
        p.start(kProgram,
            { "--settings", dir.filePath("a.in4"), "--record", video, "--length", "60", "--press",
                "系統,1,2,区間,1,リセット" });
        QVERIFY(p.waitForStarted());
        const bool ended = p.waitForFinished(killAfterMs);
        if (!ended) {
            p.kill();
            QVERIFY(p.waitForFinished(5000));
        }
        const QByteArray now = bytes(video);
        if (now != old) {
            // Only a whole video ever takes the old one's place.
            const testsupport::ProgramRun probe = testsupport::runProgram("ffprobe",
                { "-v", "error", "-count_frames", "-show_entries", "stream=nb_read_frames", "-select_streams",
                    "v", "-of", "csv=p=0", video });
            QCOMPARE(probe.exitCode, 0);
            QCOMPARE(probe.out.trimmed(), QByteArray("1800"));
        }
        QVERIFY2(ended || now == old || p.exitStatus() == QProcess::CrashExit,
            "the old file went while the program still ran");
        // What the kill left beside it: at most the new file under way, which
        // the next recording removes once it is old.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp");
        QVERIFY2(left.size() <= 1, qPrintable(left.join(' ')));
        for (const QString &name : left) {
            const QString path = dir.filePath(name);
            const struct timespec hourAgo[2] = { { time(nullptr) - 3600, 0 }, { time(nullptr) - 3600, 0 } };
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), hourAgo, 0), 0);
        }
        const testsupport::ProgramRun again = testsupport::runProgram(
            kProgram, { "--settings", dir.filePath("a.in4"), "--record", video, "--length", "0.5" }, 60000);
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"), QStringList());
        // The new video keeps the rights the user gave the old one.
        struct stat st { };
        QCOMPARE(::stat(QFile::encodeName(video).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0640);
    }

    // FFmpeg is mapped only by the video library, on the first recording.
    void programMapsNoFfmpeg()
    {
        const QByteArray mapped = testsupport::mappedLibraries(kProgram);
        QVERIFY2(mapped.contains("libQt6Widgets"), mapped.constData());
        for (const char *library :
            { "libavcodec", "libavformat", "libavutil", "libswscale", "libswresample", "libx264" })
            QVERIFY2(!mapped.contains(library), library);
    }

    // A run that records nothing keeps its report as it was: no times.
    void plainRunsTellNoTimes()
    {
        QTemporaryDir dir;
        const testsupport::ProgramRun r = testsupport::runProgram(kProgram,
            { "--settings", dir.filePath("a.in4"), "--press", "系統,1,2,区間,1,リセット,送り", "--state" });
        QCOMPARE(r.exitCode, 0);
        const QJsonArray spoken = stateOf(r.out)["spoken"].toArray();
        QCOMPARE(spoken.size(), 1);
        QVERIFY(!spoken[0].toObject().contains("atMs"));
    }

    void waveBesideTheFrames_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("wave");
        QTest::newRow("name") << "out/frame%05d.png"
                              << "out/frame.wav";
        QTest::newRow("number only") << "out/%05d.png"
                                     << "out/sound.wav";
        QTest::newRow("separator") << "take-%d.png"
                                   << "take.wav";
    }

    void waveBesideTheFrames()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, wave);
        QCOMPARE(FrameRecorder::wavePath(pattern), wave);
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("why");
        QTest::newRow("no frame number")
            << QStringList { "--record", "out.png" } << QByteArray("--record needs");
        QTest::newRow("not a picture")
            << QStringList { "--record", "out%05d.mp4" } << QByteArray("--record needs");
        QTest::newRow("two numbers") << QStringList { "--record", "%d-%05d.png" }
                                     << QByteArray("--record needs");
        QTest::newRow("fps") << QStringList { "--record", "f%05d.png", "--fps", "25" }
                             << QByteArray("--fps needs 30 or 60");
        QTest::newRow("length") << QStringList { "--record", "f%05d.png", "--length", "0" }
                                << QByteArray("--length needs");
    }

    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, why);
        const testsupport::ProgramRun r = testsupport::runProgram(kProgram, args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(why), r.err.constData());
    }

    // Nothing is left behind, not even a part of the file.
    void unwritableFolder_data()
    {
        QTest::addColumn<QString>("out");
        QTest::newRow("frames") << "none/frame%05d.png";
        QTest::newRow("video") << "none/run.mp4";
    }

    void unwritableFolder()
    {
        QFETCH(QString, out);
        QTemporaryDir dir;
        const testsupport::ProgramRun r = testsupport::runProgram(kProgram,
            { "--settings", dir.filePath("a.in4"), "--record", dir.filePath(out), "--length", "1" });
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("cannot write"), r.err.constData());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
