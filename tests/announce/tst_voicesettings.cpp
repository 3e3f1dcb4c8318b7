/*
 * Checks how the announcement voice is stored, edited and turned into sound. The storage tests
 * save and load an ini file in a temporary folder and compare the result with expected settings.
 * The dialog test drives the widgets by object name and collects previews through a callback, and
 * the engine tests reload a choice or compare rendered samples. A slot ending in _data fills a
 * table, and the slot with the same stem then runs once for each row. The tests share no members,
 * but the environment and the interaction records belong to the whole process, so the tests that
 * touch them must reset them.
 */
#include "SpeechRequirement.h"
#include "announce/speech/OpenJTalkEngine.h"
#include "announce/speech/VoiceSettings.h"
#include "announce/speech/VoiceSettingsDialog.h"
#include "reslib/Interaction.h"
#include "support/SpeechRig.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// False when the open fails and also when fewer bytes were taken than given. The folder must exist
// already, since opening a QFile doesn't create one. The file closes as the function returns, so a
// load that follows sees the full content.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that can't be opened reads as empty, so a missing file and an empty one look alike here.
// Compare the result with non-empty text, as the caller does, and both cases fail.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The voice of the announcements: its file, its dialog and the engine's use.
class TestVoiceSettings : public QObject {
    Q_OBJECT
private slots:
    void fileUnderConfigFolder()
    {
        QTemporaryDir config;
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        const QString path = VoiceSettings::defaultPath();
        // Put back before the compare, because a failing QCOMPARE returns from the slot at once
        // and would leave later tests with the path of a deleted folder.
        qputenv("XDG_CONFIG_HOME", previous);
        QCOMPARE(path, config.path() + "/michikaze/voice.ini");
    }

    void savesItsOwnFile()
    {
        QTemporaryDir dir;
        // The folder "sub" doesn't exist yet, so save has to create the parent folder as well.
        const QString path = dir.filePath("sub/voice.ini");
        VoiceSettings voice;
        voice.voice = QStringLiteral("mei_happy");
        voice.speed = 120;
        voice.halfTones = -2;
        voice.volumeDb = 3;
        QVERIFY(voice.save(path));
        // Compares raw bytes, which pins the key order, the quotes around the string and the bare
        // numbers. A new key or another way of writing the file has to be matched here.
        QCOMPARE(readFile(path),
            QByteArray("[voice]\nhalfTones=-2\nspeed=120\nvoice=\"mei_happy\"\nvolumeDb=3\n"));
        QCOMPARE(VoiceSettings::load(path), voice);
        // Any voice file, by a path with the characters an ini file quotes.
        voice.voice = dir.filePath("my, \"own\" = voice.htsvoice");
        QVERIFY(voice.save(path));
        QCOMPARE(VoiceSettings::load(path), voice);
    }

    void fifoInItsPlaceIsNeitherReadNorReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("voice.ini");
        // Opening a FIFO for reading normally blocks until a writer comes, so a load that simply
        // opened the path would hang here instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        QCOMPARE(VoiceSettings::load(path), VoiceSettings());
        VoiceSettings voice;
        voice.speed = 150;
        QVERIFY(!voice.save(path));
        // Existing but not a regular file means the FIFO is still in place. A save that wrote a
        // new file and renamed it over the path would pass the first half and fail the second.
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    }

    // The first column is the file's content, the others are the settings expected from it.
    // Numbers out of range go to the nearest limit: speed 1000 gives 200, halfTones -99 gives -12
    // and volumeDb 99 gives 10. A value that isn't a number, such as "fast", gives the default
    // instead, here 100.
    void loadsBounded_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("halfTones");
        QTest::addColumn<int>("volumeDb");
        QTest::newRow("no file") << QByteArray() << "mei_normal" << 100 << 0 << 0;
        QTest::newRow("values") << QByteArray("[voice]\nvoice=mei_sad\nspeed=150\nhalfTones=4\nvolumeDb=-6\n")
                                << "mei_sad" << 150 << 4 << -6;
        QTest::newRow("out of range") << QByteArray("[voice]\nspeed=1000\nhalfTones=-99\nvolumeDb=99\n")
                                      << "mei_normal" << 200 << -12 << 10;
        // A relative path or an unknown style is no voice.
        QTest::newRow("unknown voice")
            << QByteArray("[voice]\nvoice=mei_bored\n") << "mei_normal" << 100 << 0 << 0;
        QTest::newRow("relative voice file")
            << QByteArray("[voice]\nvoice=voices/x.htsvoice\n") << "mei_normal" << 100 << 0 << 0;
        // The keys of the former engine mean other things: not taken.
        QTest::newRow("former keys") << QByteArray("[voice]\nrate=300\npitch=10\nvolume=150\n")
                                     << "mei_normal" << 100 << 0 << 0;
        QTest::newRow("broken keys") << QByteArray("[voice]\nspeed=fast\n") << "mei_normal" << 100 << 0 << 0;
    }
    void loadsBounded()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, voice);
        QFETCH(int, speed);
        QFETCH(int, halfTones);
        QFETCH(int, volumeDb);
        QTemporaryDir dir;
        const QString path = dir.filePath("voice.ini");
        // Empty content stands for "no file": nothing is written, and load gets a path that
        // doesn't exist.
        if (!content.isEmpty())
            QVERIFY(writeFile(path, content));
        const VoiceSettings v = VoiceSettings::load(path);
        QCOMPARE(v.voice, voice);
        QCOMPARE(v.speed, speed);
        QCOMPARE(v.halfTones, halfTones);
        QCOMPARE(v.volumeDb, volumeDb);
    }

    void dialogPreviewsWhatIsSet()
    {
        VoiceSettings start;
        start.voice = QStringLiteral("mei_angry");
        start.speed = 90;
        start.halfTones = 1;
        start.volumeDb = -3;
        // Declared before the dialog because the callback holds a reference to it, so it has to
        // outlive the dialog.
        QVector<QPair<QString, VoiceSettings>> previews;
        VoiceSettingsDialog dialog(nullptr, QString::fromUtf8("音声の調節"), start, QStringLiteral("/voices"),
            [&previews](const QString &text, const VoiceSettings &v) {
                previews.append({ text, v });
            });
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("音声の調節"));
        QCOMPARE(dialog.voice(), start);
        auto *voice = dialog.findChild<QComboBox *>("cboVoice");
        auto *speed = dialog.findChild<QSlider *>("sldSpeed");
        auto *pitch = dialog.findChild<QSlider *>("sldPitch");
        auto *volume = dialog.findChild<QSlider *>("sldVolume");
        auto *sentence = dialog.findChild<QLineEdit *>("txtPreview");
        auto *listen = dialog.findChild<QPushButton *>("cmdPreview");
        auto *defaults = dialog.findChild<QPushButton *>("cmdDefaults");
        // findChild gives null when the object name or the widget type doesn't match, so a renamed
        // control stops the test here and not in a crash below.
        QVERIFY(voice && speed && pitch && volume && sentence && listen && defaults);
        QCOMPARE(listen->text(), QString::fromUtf8("試聴"));
        QCOMPARE(voice->count(), 5);
        QCOMPARE(speed->minimum(), VoiceSettings::kMinSpeed);
        QCOMPARE(pitch->maximum(), VoiceSettings::kMaxHalfTones);
        // findData gives -1 for a style that isn't in the list. That would clear the selection,
        // and the voice check on the first preview would then fail.
        voice->setCurrentIndex(voice->findData(QStringLiteral("mei_bashful")));
        speed->setValue(130);
        pitch->setValue(-5);
        volume->setValue(4);
        sentence->setText(QString::fromUtf8("次は終点です"));
        QTest::mouseClick(listen, Qt::LeftButton);
        // Any voice file, as "参照..." gives it.
        dialog.chooseVoiceFile(QStringLiteral("/elsewhere/takumi.htsvoice"));
        QTest::mouseClick(listen, Qt::LeftButton);
        // Exactly two, one for each click: moving the sliders or choosing a file must not start a
        // preview by itself. The check also guards the indexing below.
        QCOMPARE(previews.size(), 2);
        QCOMPARE(previews[0].first, QString::fromUtf8("次は終点です"));
        QCOMPARE(previews[0].second.voice, QStringLiteral("mei_bashful"));
        QCOMPARE(previews[0].second.speed, 130);
        QCOMPARE(previews[0].second.halfTones, -5);
        QCOMPARE(previews[0].second.volumeDb, 4);
        QCOMPARE(previews[1].second.voice, QStringLiteral("/elsewhere/takumi.htsvoice"));
        QTest::mouseClick(defaults, Qt::LeftButton);
        QCOMPARE(dialog.voice(), VoiceSettings());
    }

    // The first engine is gone before the second is made from the same resources, so the choice
    // can't live in the engine object alone: it has to be stored, and create() has to be enough to
    // bring it back.
    void engineKeepsTheVoice()
    {
        QTemporaryDir dir;
        const OpenJTalkEngine::Resources resources = testsupport::speechResources(dir.path());
        VoiceSettings chosen;
        chosen.voice = QStringLiteral("mei_sad");
        chosen.speed = 110;
        chosen.halfTones = 2;
        chosen.volumeDb = -2;
        {
            OpenJTalkEngine engine(resources);
            MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(engine.create());
            engine.setVoice(chosen);
            // The settings dialog goes through the program's dialog layer;
            // headless it is recorded and taken as it stands.
            interaction::setHeadless(true);
            // The records outlive a single test, and the compare below expects exactly one title.
            interaction::clearRecords();
            engine.showSettingsDialog(nullptr, QString::fromUtf8("音声の調節"));
            QCOMPARE(interaction::dialogs(), QJsonArray { QString::fromUtf8("音声の調節") });
            QCOMPARE(engine.voice(), chosen);
        }
        OpenJTalkEngine again(resources);
        QVERIFY(again.create());
        QCOMPARE(again.voice(), chosen);
        QVERIFY(again.voiceFileOf(again.voice()).endsWith("/voice/mei/mei_sad.htsvoice"));
    }

    // The settings reach the engine as its own options: each changes the
    // sound, and a style is its own voice file.
    void settingsChangeTheSound_data()
    {
        // Each row departs from the defaults (mei_normal, 100, 0, 0) in one value only, so a
        // change in the sound can be put down to that setting.
        QTest::addColumn<QString>("voice");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("halfTones");
        QTest::addColumn<int>("volumeDb");
        QTest::newRow("style") << "mei_happy" << 100 << 0 << 0;
        QTest::newRow("slower") << "mei_normal" << 60 << 0 << 0;
        QTest::newRow("higher") << "mei_normal" << 100 << 5 << 0;
        QTest::newRow("quieter") << "mei_normal" << 100 << 0 << -10;
    }
    void settingsChangeTheSound()
    {
        QFETCH(QString, voice);
        QFETCH(int, speed);
        QFETCH(int, halfTones);
        QFETCH(int, volumeDb);
        QTemporaryDir dir;
        OpenJTalkEngine engine(testsupport::speechResources(dir.path()));
        MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(engine.create());
        const QString text = QString::fromUtf8("次は終点です");
        // The defaults are passed in explicitly, so the reference doesn't depend on the voice the
        // engine currently holds.
        const SpeechAudio standard = engine.renderWith(text, VoiceSettings());
        VoiceSettings v;
        v.voice = voice;
        v.speed = speed;
        v.halfTones = halfTones;
        v.volumeDb = volumeDb;
        const SpeechAudio changed = engine.renderWith(text, v);
        // Checked first, since a failed, empty render would also count as different from the other
        // one.
        QVERIFY(!standard.isEmpty() && !changed.isEmpty());
        QVERIFY(standard.samples != changed.samples);
        // If length goes inversely with speed, 60 gives 100 / 60, about 1.67 times the samples.
        // The bound of 1.5 leaves some margin: 30000 standard samples call for more than 45000.
        if (speed < 100)
            QVERIFY2(changed.samples.size() > standard.samples.size() * 3 / 2,
                qPrintable(
                    QStringLiteral("%1 vs %2").arg(changed.samples.size()).arg(standard.samples.size())));
        // A change of -10 dB scales amplitude by about 0.32, so a peak of 20000 falls to about
        // 6300, and twice that is still below 20000.
        if (volumeDb < 0) {
            const auto peak = [](const SpeechAudio &a) {
                int p = 0;
                // Widened to int before abs, because -32768 has no positive counterpart in 16
                // bits.
                for (qint16 s : a.samples)
                    p = std::max(p, std::abs(int(s)));
                return p;
            };
            QVERIFY2(peak(changed) * 2 < peak(standard),
                qPrintable(QStringLiteral("%1 vs %2").arg(peak(changed)).arg(peak(standard))));
        }
    }
};

QTEST_MAIN(TestVoiceSettings)
#include "tst_voicesettings.moc"
