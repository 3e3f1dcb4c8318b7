#include "audio/SoundSpeechLoader.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFake = QStringLiteral(MICHIKAZE_FAKE_LIBRARY_DIR);

// "call" and "file" of each recorded call, as one line each.
QStringList summary(const QJsonArray &calls)
{
    QStringList out;
    for (const QJsonValue &call : calls) {
        const QJsonObject o = call.toObject();
        QString line = o.value("call").toString();
        if (o.contains("file"))
            line += QLatin1Char(' ') + o.value("file").toString() + (o.value("wait").toBool() ? " wait" : "");
        out << line;
    }
    return out;
}

} // namespace

// The stand-in for the sound and speech libraries until it is loaded, and
// the program without it.
class TestSoundSpeechLoader : public QObject {
    Q_OBJECT
private slots:
    void callsBeforeTheLibraryKeepTheirOrder()
    {
        SoundSpeechLoader loader({ QStringLiteral("/nonexistent"), kFake });
        loader.setOpensDevice(true);
        QStringList log;
        // Asked before anything is loaded: the asynchronous sounds let the
        // caller go on at once, the synchronous one holds it.
        loader.PlaySoundFile("key.wav", "S1", false, 0, [&log] { log << "key then"; });
        loader.PlaySoundFile("step.wav", "S2", true, 0, [&log] { log << "step then"; });
        loader.PlaySoundFile("key2.wav", "S1", false, 0, [&log] { log << "key2 then"; });
        QCOMPARE(log, (QStringList { "key then", "key2 then" }));
        QVERIFY(!loader.isLoaded());

        QTRY_VERIFY(loader.isLoaded());
        QVERIFY(loader.library());
        // The sound library alone: no speech, and a word on why.
        QVERIFY(!loader.speechLibrary());
        QVERIFY(loader.failure().contains(speechlibrary::kFileName));
        QTRY_COMPARE(log.size(), 3);
        QCOMPARE(log.last(), QString("step then"));
        QCOMPARE(summary(loader.soundCalls()),
            (QStringList {
                "openDevice", "play key.wav", "play step.wav wait", "play key2.wav", "ended step.wav" }));

        // Once loaded, calls go straight through.
        loader.CloseAllSounds();
        QCOMPARE(summary(loader.soundCalls()).last(), QString("close"));
        // The library a loader makes lives to the end of the program; a test
        // that makes loaders one after another frees each one it got.
        delete loader.library();
    }

    void loadingWaitsForTheWordOrAUse()
    {
        SoundSpeechLoader loader({ kFake });
        bool answered = false;
        loader.whenLoaded([&answered](SoundLibrary *) { answered = true; });
        QTest::qWait(50);
        QVERIFY(!answered); // nobody has said to load yet
        loader.load();
        QTRY_VERIFY(answered);
        // A headless run does not open the device ahead of its first sound.
        QVERIFY(!summary(loader.soundCalls()).contains("openDevice"));
        delete loader.library();
    }

    void withoutTheLibraryEverythingGoesOnSilently()
    {
        QTemporaryDir empty;
        SoundSpeechLoader loader({ empty.path() });
        QStringList log;
        loader.PlaySoundFile("step.wav", "S2", true, 0, [&log] { log << "step then"; });
        bool engineAsked = false;
        loader.speechEngine([&engineAsked](std::unique_ptr<SpeechEngine> engine) {
            engineAsked = true;
            QVERIFY(!engine);
        });
        QTRY_VERIFY(loader.isLoaded());
        QCOMPARE(log, QStringList { "step then" });
        QVERIFY(engineAsked);
        QVERIFY(!loader.library());
        QVERIFY(loader.failure().contains("not found"));
        QVERIFY(loader.soundCalls().isEmpty());
        loader.CloseAllSounds(); // harmless
    }

    void brokenLibraryIsNoLibrary()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QString::fromLatin1(soundlibrary::kFileName)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a shared object");
        file.close();
        SoundSpeechLoader loader({ dir.path(), kFake });
        loader.load();
        QTRY_VERIFY(loader.isLoaded());
        // The first file found is the one: no other build's library is mixed in.
        QVERIFY(!loader.library());
        QVERIFY(!loader.failure().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSoundSpeechLoader)
#include "tst_soundspeechloader.moc"
