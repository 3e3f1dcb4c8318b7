/*
 * Tests the announcement voice in three places: the ini file behind save() and load(), the sliders
 * and preview button of the dialog, and an engine destroyed and built again on the same file. The
 * helpers write and read raw bytes, so the file format is checked apart from save() and load().
 * Slots that touch the disk use their own temporary folder, so no file passes from one to the
 * next. The engine slot switches the interaction layer to headless and leaves it so.
 */
#include "SpeechRequirement.h"
#include "announce/speech/JapaneseSpeechEngine.h"
#include "announce/speech/VoiceSettings.h"
#include "announce/speech/VoiceSettingsDialog.h"
#include "reslib/Interaction.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// A short write counts as a failure as well as a failed open. The file is flushed and closed when
// the local QFile goes out of scope, so load() then finds all the bytes.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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
        // Put back before the comparison, because a failing QCOMPARE returns from the slot at
        // once. A variable that was unset comes back empty, which the XDG rules treat the same.
        qputenv("XDG_CONFIG_HOME", previous);
        QCOMPARE(path, config.path() + "/michikaze/voice.ini");
    }

    void savesItsOwnFile()
    {
        QTemporaryDir dir;
        // The folder "sub" does not exist yet, so save() has to create it.
        const QString path = dir.filePath("sub/voice.ini");
        VoiceSettings voice;
        voice.rate = 200;
        voice.pitch = 40;
        voice.volume = 120;
        QVERIFY(voice.save(path));
        // Comparing raw bytes also pins the key order, alphabetical here, and the plain line ends.
        QCOMPARE(readFile(path), QByteArray("[voice]\npitch=40\nrate=200\nvolume=120\n"));
        QCOMPARE(VoiceSettings::load(path), voice);
    }

    void fifoInItsPlaceIsNeitherReadNorReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("voice.ini");
        // A plain open for reading would block on a FIFO until a writer came, so load() has to
        // notice the file type first.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        QCOMPARE(VoiceSettings::load(path), VoiceSettings());
        VoiceSettings voice;
        voice.rate = 200;
        QVERIFY(!voice.save(path));
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    }

    void loadsBounded_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("volume");
        QTest::newRow("no file") << QByteArray() << 175 << 50 << 100;
        QTest::newRow("values") << QByteArray("[voice]\nrate=300\npitch=10\nvolume=150\n") << 300 << 10
                                << 150;
        // Each value goes to its nearest bound: 5000 to 450, -3 to 0, and 201, just one too many,
        // to 200.
        QTest::newRow("out of range")
            << QByteArray("[voice]\nrate=5000\npitch=-3\nvolume=201\n") << 450 << 0 << 200;
        // A word where a number belongs counts as a missing key: the rate becomes its default 175,
        // not 0 or the lower bound.
        QTest::newRow("missing and broken keys") << QByteArray("[voice]\nrate=fast\n") << 175 << 50 << 100;
    }
    void loadsBounded()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, rate);
        QFETCH(int, pitch);
        QFETCH(int, volume);
        QTemporaryDir dir;
        const QString path = dir.filePath("voice.ini");
        if (!content.isEmpty())
            QVERIFY(writeFile(path, content));
        const VoiceSettings voice = VoiceSettings::load(path);
        QCOMPARE(voice.rate, rate);
        QCOMPARE(voice.pitch, pitch);
        QCOMPARE(voice.volume, volume);
    }

    void dialogPreviewsWhatIsSet()
    {
        VoiceSettings start;
        start.rate = 150;
        start.pitch = 30;
        start.volume = 90;
        QVector<VoiceSettings> previews;
        VoiceSettingsDialog dialog(nullptr, QString::fromUtf8("音声の調節"), start,
            [&previews](const VoiceSettings &v) { previews.append(v); });
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("音声の調節"));
        QCOMPARE(dialog.voice(), start);
        auto *rate = dialog.findChild<QSlider *>("sldRate");
        auto *pitch = dialog.findChild<QSlider *>("sldPitch");
        auto *volume = dialog.findChild<QSlider *>("sldVolume");
        auto *listen = dialog.findChild<QPushButton *>("cmdPreview");
        // findChild() gives null for an unknown name, so this stops the slot before the pointers
        // are used.
        QVERIFY(rate && pitch && volume && listen);
        QCOMPARE(listen->text(), QString::fromUtf8("試聴"));
        QCOMPARE(rate->minimum(), VoiceSettings::kMinRate);
        QCOMPARE(rate->maximum(), VoiceSettings::kMaxRate);
        rate->setValue(300);
        pitch->setValue(70);
        volume->setValue(180);
        QTest::mouseClick(listen, Qt::LeftButton);
        // Exactly one: moving the three sliders must not start a preview by itself, only the
        // button does.
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews[0].rate, 300);
        QCOMPARE(previews[0].pitch, 70);
        QCOMPARE(previews[0].volume, 180);
    }

    void engineKeepsTheVoice()
    {
        QTemporaryDir dir;
        JapaneseSpeechEngine::Resources resources = JapaneseSpeechEngine::defaultResources();
        // Only the voice file is redirected; the other resources stay the default ones.
        resources.voiceFile = dir.filePath("voice.ini");
        VoiceSettings chosen;
        chosen.rate = 260;
        chosen.pitch = 20;
        chosen.volume = 80;
        {
            // The inner scope destroys this engine before the next one is built, so the second can
            // take the voice only from the file.
            JapaneseSpeechEngine engine(resources);
            MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(engine.create());
            engine.setVoice(chosen);
            // The settings dialog goes through the program's dialog layer;
            // headless it is recorded and taken as it stands.
            interaction::setHeadless(true);
            // The list is compared as a whole below, so earlier entries would break the check.
            interaction::clearRecords();
            engine.showSettingsDialog(nullptr, QString::fromUtf8("音声の調節"));
            QCOMPARE(interaction::dialogs(), QJsonArray { QString::fromUtf8("音声の調節") });
            QCOMPARE(engine.voice(), chosen);
        }
        JapaneseSpeechEngine again(resources);
        QVERIFY(again.create());
        QCOMPARE(again.voice(), chosen);
    }
};

QTEST_MAIN(TestVoiceSettings)
#include "tst_voicesettings.moc"
