#include "FakeTape.h"
#include "SpeechRequirement.h"
#include "announce/speech/OpenJTalkEngine.h"
#include "core/files/SafeFile.h"
#include "core/text/Cp932.h"
#include "support/SpeechRig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kWaitMs = 30000; // only a guard against hanging, never a measure
const QString kGood = QString::fromUtf8("次は終点です");

// The real engine for every text but those holding 壊, for which `bad` runs.
QByteArray unlessBad(const QByteArray &bad)
{
    return "if grep -q '" + QString::fromUtf8("壊").toUtf8() + "' \"$text\"; then\n" + bad
        + "\nfi\nexec \"$real\" \"$@\"";
}

QString onlyEntry(const QString &folder)
{
    const QStringList entries = QDir(folder).entryList({ QStringLiteral("*.speech") }, QDir::Files);
    return entries.size() == 1 ? QDir(folder).filePath(entries.first()) : QString();
}

} // namespace

// Rendering in child processes, kept in the speech cache: an engine that
// fails in any way is ended and reported, and the simulator goes on; what
// the cache holds is played only when whole.
class TestSpeechRendering : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QTemporaryDir dir;
        OpenJTalkEngine engine(testsupport::speechResources(dir.path()));
        MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(engine.create());
    }

    void failingEngineIsReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("problem");
        QTest::newRow("hangs") << QByteArray("exec sleep 60")
                               << QString::fromUtf8("終わらないため止めました");
        QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << QString::fromUtf8("異常終了しました");
        QTest::newRow("writes garbage")
            << QByteArray("echo garbage > \"$out\"; exit 0") << QString::fromUtf8("音声が読めません");
        // Stopped by the system at the sound limit, if not, refused by size.
        QTest::newRow("writes a huge file")
            << QByteArray("head -c 100000000 /dev/zero > \"$out\"; exit 0") << QString::fromUtf8("音声が");
        QTest::newRow("writes nothing")
            << QByteArray("exit 0") << QString::fromUtf8("音声が書かれませんでした");
        QTest::newRow("fails") << QByteArray("echo 'Error: no voice' >&2; exit 3")
                               << QString::fromUtf8("失敗しました（終了コード 3）: Error: no voice");
    }
    void failingEngineIsReportedOnce()
    {
        QFETCH(QByteArray, bad);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        OpenJTalkEngine::Resources resources = testsupport::speechResources(dir.path());
        resources.program = testsupport::fakeEngine(dir.path(), "open_jtalk", unlessBad(bad));
        resources.timeLimitMs = 1000;
        QVERIFY(safefile::writeFile(dir.filePath("12tp.csv"),
            cp932::encode(
                QString::fromUtf8("壊一です,0,0\n") + kGood + QString::fromUtf8(",0,0\n壊二です,0,0\n")))
                    .ok());
        FakeHost host;
        SoundLog sound;
        auto owned = std::make_unique<OpenJTalkEngine>(resources);
        OpenJTalkEngine *engine = owned.get();
        TapeController tape(host, std::move(owned), sound.player());
        tape.InitSpeech();
        QVERIFY(tape.SpeechEnabled());
        tape.LoadTapeData(dir.path() + "/", "12");
        QCOMPARE(tape.GetTapeCount(), 3);
        // The items are rendered ahead: the good one reaches the cache
        // although those around it fail.
        QTRY_VERIFY_WITH_TIMEOUT(!onlyEntry(resources.cacheFolder).isEmpty(), kWaitMs);

        // The bad item, asked for: the windows go on while its child runs.
        tape.cmdTapeNext_Click();
        bool ticked = false;
        QTimer::singleShot(0, [&ticked]() { ticked = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ticked, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(host.toolTip.contains(problem), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(testsupport::engineRuns(dir.path()), 4, kWaitMs);
        // Three failures of one kind, one line.
        QCOMPARE(host.toolTip.count(problem), 1);
        QCOMPARE(host.toolTip.count(QLatin1Char('\n')), 0);

        // The next item plays at once, from the cache.
        QSignalSpy started(engine, &OpenJTalkEngine::audioStarted);
        tape.cmdTapeNext_Click();
        QCOMPARE(started.count(), 1);
        const QJsonArray spoken = tape.spoken();
        QCOMPARE(spoken.size(), 2);
        QCOMPARE(spoken[1].toObject().value("reading").toString(), QString::fromUtf8("ツギワシューテンデス"));
        QCOMPARE(testsupport::engineRuns(dir.path()), 4);
        // No child is left behind: the hanging one was killed.
        QVERIFY(QDir(resources.cacheFolder).entryList({ "*.tmp" }, QDir::Files | QDir::Hidden).isEmpty());
        tape.ReleaseSpeech();
    }

    // A second start with the same route plays from the cache, without
    // running the engine, and at once: the samples go to the mixer within
    // speak() itself.
    void secondStartPlaysFromTheCache()
    {
        QTemporaryDir dir;
        OpenJTalkEngine::Resources resources = testsupport::speechResources(dir.path());
        resources.program = testsupport::fakeEngine(dir.path(), "open_jtalk", "exec \"$real\" \"$@\"");
        {
            OpenJTalkEngine first(resources);
            QVERIFY(first.create());
            first.renderAhead({ kGood });
            QTRY_VERIFY_WITH_TIMEOUT(!onlyEntry(resources.cacheFolder).isEmpty(), kWaitMs);
        }
        QCOMPARE(testsupport::engineRuns(dir.path()), 1);
        OpenJTalkEngine second(resources);
        QVERIFY(second.create());
        QSignalSpy started(&second, &OpenJTalkEngine::audioStarted);
        QCOMPARE(second.speak(kGood), QString::fromUtf8("ツギワシューテンデス"));
        QCOMPARE(started.count(), 1);
        QTest::qWait(50);
        QCOMPARE(testsupport::engineRuns(dir.path()), 1);
        // Another voice is another entry.
        VoiceSettings happy;
        happy.voice = QStringLiteral("mei_happy");
        QCOMPARE(second.speakWith(kGood, happy), QString());
        QTRY_COMPARE_WITH_TIMEOUT(testsupport::engineRuns(dir.path()), 2, kWaitMs);
        second.stop();
    }

    // An entry that is not whole is never played: it is rendered again.
    void damagedEntryIsRenderedAgain_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << "truncate";
        QTest::newRow("a byte changed") << "flip";
        QTest::newRow("empty") << "empty";
        QTest::newRow("a folder in its place") << "folder";
    }
    void damagedEntryIsRenderedAgain()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        OpenJTalkEngine::Resources resources = testsupport::speechResources(dir.path());
        resources.program = testsupport::fakeEngine(dir.path(), "open_jtalk", "exec \"$real\" \"$@\"");
        OpenJTalkEngine engine(resources);
        QVERIFY(engine.create());
        const SpeechAudio whole = engine.render(kGood);
        QVERIFY(!whole.isEmpty());
        const QString entry = onlyEntry(resources.cacheFolder);
        QVERIFY(!entry.isEmpty());
        QByteArray bytes;
        {
            QFile file(entry);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        QVERIFY(QFile::remove(entry));
        if (damage == "truncate")
            QVERIFY(safefile::writeFile(entry, bytes.left(bytes.size() / 2)).ok());
        else if (damage == "flip")
            QVERIFY(safefile::writeFile(entry, bytes.left(100) + char(bytes[100] ^ 1) + bytes.mid(101)).ok());
        else if (damage == "empty")
            QVERIFY(safefile::writeFile(entry, QByteArray()).ok());
        else
            QVERIFY(QDir().mkdir(entry));
        QSignalSpy started(&engine, &OpenJTalkEngine::audioStarted);
        QCOMPARE(engine.speak(kGood), QString());
        QCOMPARE(started.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);
        QCOMPARE(testsupport::engineRuns(dir.path()), 2);
        QCOMPARE(started.first().at(0).value<SpeechAudio>().samples, whole.samples);
        engine.stop();
    }

    // What a writer killed midway leaves is never an entry, and goes once
    // it is old enough to be surely nobody's.
    void unfinishedWritesAreNoEntries()
    {
        QTemporaryDir dir;
        const SpeechCache cache(dir.path());
        const QByteArray key = SpeechCache::key(kGood, "voice", {});
        SpeechAudio audio;
        audio.sampleRate = 48000;
        audio.samples = QVector<qint16>(4800, 1000);
        QVERIFY(cache.write(key, audio, QString::fromUtf8("ツギ")));
        const QString entry = cache.pathOf(key);
        QByteArray whole;
        {
            QFile file(entry);
            QVERIFY(file.open(QIODevice::ReadOnly));
            whole = file.readAll();
        }
        QVERIFY(QFile::remove(entry));
        // Half of the entry under the name the safe writer gives its new file.
        const QString fresh = dir.filePath("." + QFileInfo(entry).fileName() + ".0000abcd.tmp");
        const QString stale = dir.filePath("." + QFileInfo(entry).fileName() + ".0000dcba.tmp");
        for (const QString &path : { fresh, stale })
            QVERIFY(safefile::writeFile(path, whole.left(whole.size() / 2)).ok());
        QFile old(stale);
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(
            old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        old.close();
        SpeechAudio read;
        QString reading;
        QVERIFY(!cache.read(key, &read, &reading));
        cache.trim();
        QVERIFY(QFileInfo::exists(fresh));
        QVERIFY(!QFileInfo::exists(stale));
        // A whole entry reads back as written.
        QVERIFY(cache.write(key, audio, QString::fromUtf8("ツギ")));
        QVERIFY(cache.read(key, &read, &reading));
        QCOMPARE(read.samples, audio.samples);
        QCOMPARE(reading, QString::fromUtf8("ツギ"));
    }

    // Past its bound the cache lets the least recently used entries go.
    void cacheIsBounded()
    {
        QTemporaryDir dir;
        OpenJTalkEngine::Resources resources = testsupport::speechResources(dir.path());
        OpenJTalkEngine probe(resources);
        QVERIFY(probe.create());
        const QString a = QString::fromUtf8("次は一番です");
        const QString b = QString::fromUtf8("次は二番です");
        const QString c = QString::fromUtf8("次は三番です");
        QVERIFY(!probe.render(a).isEmpty());
        const qint64 one = QFileInfo(onlyEntry(resources.cacheFolder)).size();
        QVERIFY(QDir(resources.cacheFolder).removeRecursively());

        resources.cacheLimitBytes = one * 5 / 2;
        OpenJTalkEngine engine(resources);
        QVERIFY(engine.create());
        QVERIFY(!engine.render(a).isEmpty());
        QTest::qWait(20);
        QVERIFY(!engine.render(b).isEmpty());
        QTest::qWait(20);
        QVERIFY(!engine.render(a).isEmpty()); // from the cache: used again
        QTest::qWait(20);
        QVERIFY(!engine.render(c).isEmpty());
        const QStringList left = QDir(resources.cacheFolder).entryList({ "*.speech" }, QDir::Files);
        QCOMPARE(left.size(), 2);
        const QString keyB = QFileInfo(engine.cache().pathOf(SpeechCache::key(engine.engineText(b),
                                           SpeechCache::hashOfFile(testsupport::defaultVoiceFile()), {})))
                                 .fileName();
        QVERIFY(!left.contains(keyB));
    }
};

QTEST_GUILESS_MAIN(TestSpeechRendering)
#include "tst_speechrendering.moc"
