/*
 * Builds a TapeController on the real JapaneseSpeechEngine with either the dictionary or the voice
 * data pointed at an empty folder, then takes it through initialising, loading, button presses and
 * release. The host's group and buttons must stay off throughout, while the tape itself still
 * loads.
 */
#include "FakeTape.h"
#include "announce/speech/JapaneseSpeechEngine.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// A machine without the speech data: the program runs on, silently, with
// the tape group off.
class TestSpeechUnavailable : public QObject {
    Q_OBJECT
private slots:
    void missingPiecesDisableTheTape_data()
    {
        QTest::addColumn<bool>("dictionary");
        QTest::addColumn<bool>("voice");
        QTest::newRow("no espeak-ng data") << true << false;
        QTest::newRow("no MeCab dictionary") << false << true;
    }
    void missingPiecesDisableTheTape()
    {
        QFETCH(bool, dictionary);
        QFETCH(bool, voice);
        QTemporaryDir empty;
        JapaneseSpeechEngine::Resources resources = JapaneseSpeechEngine::defaultResources();
        if (!dictionary)
            resources.dictionaries = QStringList { empty.path() };
        if (!voice)
            resources.espeakData = empty.path();
        // The voice settings go to the temporary folder, so a run neither reads nor changes those
        // of the user.
        resources.voiceFile = empty.filePath("voice.ini");

        FakeHost host;
        SoundLog sound;
        TapeController tape(host, std::make_unique<JapaneseSpeechEngine>(resources), sound.player());
        tape.InitSpeech();
        QVERIFY(!tape.SpeechEnabled());
        QCOMPARE(host.caption, QString::fromUtf8("音合使用不可"));
        QCOMPARE(host.groupEnabled, false);

        tape.LoadTapeData(QStringLiteral(MICHIKAZE_FIXTURES "/tape/three/"), "12");
        // The announcement file is read and counted without speech too; only the controls stay
        // off.
        QCOMPARE(tape.GetTapeCount(), 3);
        QCOMPARE(host.groupEnabled, false);
        QCOMPARE(host.buttonsEnabled, false);
        tape.cmdTapeNext_Click();
        tape.cmdTapeStop_Click();
        tape.cmdTapeSet_Click();
        // The presses must be harmless although the buttons are off, and must leave no record of
        // speech.
        QCOMPARE(tape.spoken().size(), 0);
        QCOMPARE(tape.tapeState().value("caption").toString(), QString::fromUtf8("音合使用不可"));
        tape.ReleaseSpeech();
    }
};

QTEST_GUILESS_MAIN(TestSpeechUnavailable)
#include "tst_speechunavailable.moc"
