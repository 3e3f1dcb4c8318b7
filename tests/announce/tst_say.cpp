#include "SpeechRequirement.h"
#include "announce/speech/OpenJTalk.h"
#include "announce/speech/SpeechCache.h"
#include "core/audio/SpeechAudio.h"
#include "core/files/SafeFile.h"
#include "support/FileBytes.h"
#include "support/ProgramRun.h"
#include "support/SpeechRig.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

const QString kProgram = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze");
const QString kText = QString::fromUtf8("次は市役所前です。お降りのお客様はお知らせください。");

// The samples of a WAV file as the engine or --say writes it.
SpeechAudio samplesOf(const QString &path)
{
    SpeechAudio audio;
    QString why;
    openjtalk::readWave(testsupport::readAll(path), &audio, &why);
    return audio;
}

// open_jtalk run on `text` as a user would, with the default voice.
SpeechAudio engineItself(const QString &dir, const QString &text, const QStringList &options = {})
{
    const QString textFile = QDir(dir).filePath("direct.txt");
    const QString wave = QDir(dir).filePath("direct.wav");
    if (!safefile::writeFile(textFile, text.toUtf8() + '\n').ok())
        return {};
    const testsupport::ProgramRun run = testsupport::runProgram(openjtalk::findProgram(),
        QStringList { "-x", openjtalk::defaultDictionary(), "-m", testsupport::defaultVoiceFile() } + options
            + QStringList { "-ow", wave, textFile });
    return run.finished && run.exitCode == 0 ? samplesOf(wave) : SpeechAudio {};
}

} // namespace

// --say TEXT --wav OUT.wav: an announcement's speech as a file.
class TestSay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(!openjtalk::findProgram().isEmpty()
            && openjtalk::dictionaryProblem(openjtalk::defaultDictionary()).isEmpty());
        QVERIFY(dir_.isValid());
        // The program's own folders for its settings and cache.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir_.filePath("cache")));
    }

    // At the default settings the file holds the engine's own samples for
    // the default voice; the voice settings reach the engine as its options.
    void sayGivesTheEnginesSamples_data()
    {
        QTest::addColumn<QByteArray>("voiceIni");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("text");
        QTest::newRow("defaults") << QByteArray() << QStringList() << QString::fromUtf8("次は市役所前です。");
        QTest::newRow("faster, higher, louder") << QByteArray("[voice]\nspeed=150\nhalfTones=2\nvolumeDb=3\n")
                                                << QStringList { "-r", "1.500", "-fm", "2", "-g", "3" }
                                                << QString::fromUtf8("次は市役所前です。");
        // The built-in readings come before the engine: お降りの方 is said
        // as the engine says おおりのかた.
        QTest::newRow("built-in reading") << QByteArray() << QStringList() << QString::fromUtf8("お降りの方");
    }
    void sayGivesTheEnginesSamples()
    {
        QFETCH(QByteArray, voiceIni);
        QFETCH(QStringList, options);
        QFETCH(QString, text);
        const QString ini = dir_.filePath("config/michikaze/voice.ini");
        QVERIFY(QDir().mkpath(QFileInfo(ini).absolutePath()));
        QFile::remove(ini);
        if (!voiceIni.isEmpty())
            QVERIFY(safefile::writeFile(ini, voiceIni).ok());
        const QString out = dir_.filePath("say.wav");
        const testsupport::ProgramRun run
            = testsupport::runProgram(kProgram, { "--say", text, "--wav", out }, 60000);
        QVERIFY2(run.finished && run.exitCode == 0, run.err.constData());
        const SpeechAudio said = samplesOf(out);
        QVERIFY(!said.isEmpty());
        const QString engineText
            = text == QString::fromUtf8("お降りの方") ? QString::fromUtf8("おおりのかた") : text;
        const SpeechAudio direct = engineItself(dir_.path(), engineText, options);
        QVERIFY(!direct.isEmpty());
        QCOMPARE(said.sampleRate, direct.sampleRate);
        QCOMPARE(said.samples.size(), direct.samples.size());
        QVERIFY(said.samples == direct.samples);
        QFile::remove(ini);
    }

    void sayNeedsItsFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no --wav") << QStringList { "--say", "はい" };
        QTest::newRow("no --say") << QStringList { "--wav", "x.wav" };
        QTest::newRow("empty text") << QStringList { "--say", " ", "--wav", "x.wav" };
        QTest::newRow("not a wav") << QStringList { "--say", "はい", "--wav", "x.mp3" };
    }
    void sayNeedsItsFile()
    {
        QFETCH(QStringList, args);
        const testsupport::ProgramRun run = testsupport::runProgram(kProgram, args);
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 2);
    }

    // Without speech, or when the engine fails, the run says why, with status 1.
    void sayTellsWhyNot_data()
    {
        QTest::addColumn<QString>("engine"); // MICHIKAZE_OPEN_JTALK; "fail": a stand-in that fails
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("no engine") << "/nonexistent/open_jtalk" << QString::fromUtf8("はい")
                                   << QString::fromUtf8("no speech: 音声合成の open_jtalk がありません");
        QTest::newRow("engine fails")
            << "fail" << QString::fromUtf8("はい") << QString::fromUtf8("失敗しました（終了コード 4）");
        QTest::newRow("nothing to say") << QString() << QString::fromUtf8("。。") << "nothing to say";
    }
    void sayTellsWhyNot()
    {
        QFETCH(QString, engine);
        QFETCH(QString, text);
        QFETCH(QString, why);
        if (engine == "fail")
            engine = testsupport::fakeEngine(dir_.path(), "failing", "exit 4");
        if (!engine.isEmpty())
            qputenv("MICHIKAZE_OPEN_JTALK", QFile::encodeName(engine));
        const QString out = dir_.filePath("why.wav");
        const testsupport::ProgramRun run
            = testsupport::runProgram(kProgram, { "--say", text, "--wav", out });
        qunsetenv("MICHIKAZE_OPEN_JTALK");
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(why), run.err.constData());
        QVERIFY(!QFileInfo::exists(out));
    }

    // --state tells what the engine pronounced for each item spoken, also
    // for the last, still being rendered when the presses were done.
    void stateHasTheEnginesReadings()
    {
        const QString samples = QStringLiteral(MICHIKAZE_SAMPLES_DIR);
        const testsupport::ProgramRun run = testsupport::runProgram(kProgram,
            { "--settings", dir_.filePath("none.in4"), "--fare-dir", samples, "--tape-dir", samples,
                "--press", QString::fromUtf8("系統,1,2,区間,1,リセット,送り,送り"), "--state" },
            60000);
        QVERIFY2(run.finished && run.exitCode == 0, run.err.constData());
        const QJsonArray spoken = QJsonDocument::fromJson(run.out).object().value("spoken").toArray();
        QCOMPARE(spoken.size(), 2);
        for (const QJsonValue &item : spoken) {
            const QString reading = item.toObject().value("reading").toString();
            QVERIFY2(!reading.isEmpty() && reading.toUcs4().size() > 10, qPrintable(reading));
            QVERIFY2(!reading.contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]")), qPrintable(reading));
        }
        // The demo's "おおりの方" as the built-in readings have it.
        const QString second = spoken[1].toObject().value("reading").toString();
        QVERIFY2(second.contains(QString::fromUtf8("オオリノカタ")), qPrintable(second));
    }

    // Killed at any moment while it renders and keeps the speech, the
    // program leaves the cache with whole entries only.
    void killedWhileWritingLeavesNoHalfEntry()
    {
        const QString cache = dir_.filePath("cache/michikaze/speech");
        QString longText;
        for (int i = 0; i < 12; ++i)
            longText += kText;
        for (int delayMs = 100; delayMs <= 1500; delayMs += 200) {
            QProcess child;
            child.start(kProgram,
                { "--say", longText + QString::number(delayMs), "--wav", dir_.filePath("killed.wav") });
            QVERIFY(child.waitForStarted());
            QTest::qWait(delayMs);
            ::kill(pid_t(child.processId()), SIGKILL);
            child.waitForFinished();
        }
        // One run to its end, so that the cache holds at least its entry.
        const testsupport::ProgramRun whole = testsupport::runProgram(
            kProgram, { "--say", longText, "--wav", dir_.filePath("whole.wav") }, 60000);
        QVERIFY2(whole.finished && whole.exitCode == 0, whole.err.constData());
        const QStringList entries = QDir(cache).entryList({ "*.speech" }, QDir::Files);
        QVERIFY(!entries.isEmpty());
        const SpeechCache reader(cache);
        for (const QString &name : entries) {
            SpeechAudio audio;
            QString reading;
            QVERIFY2(reader.read(name.section(u'.', 0, 0).toLatin1(), &audio, &reading), qPrintable(name));
        }
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(TestSay)
#include "tst_say.moc"
