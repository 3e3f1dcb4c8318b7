/*
 * Takes one piece of the speech resources away per row, builds a tape controller on the real
 * engine and checks that speech stays off. The controller reports through the fake host, whose
 * caption, tooltip and enabled flags are read after InitSpeech and again after a tape is loaded.
 */
#include "FakeTape.h"
#include "announce/speech/OpenJTalkEngine.h"
#include "support/SpeechRig.h"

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
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("reason"); // part of the tooltip
        QTest::newRow("no open_jtalk") << "program" << QString::fromUtf8("open_jtalk がありません");
        QTest::newRow("no dictionary") << "dictionary" << QString::fromUtf8("Open JTalk の辞書がありません");
        QTest::newRow("no voice") << "voice" << QString::fromUtf8("音声ファイルがありません");
    }
    void missingPiecesDisableTheTape()
    {
        QFETCH(QString, missing);
        QFETCH(QString, reason);
        QTemporaryDir empty;
        OpenJTalkEngine::Resources resources = testsupport::speechResources(empty.path());
        // A row's word has to match one of these branches; with any other word nothing is taken
        // away.
        if (missing == "program")
            resources.program.clear();
        if (missing == "dictionary")
            resources.dictionary = empty.path();
        if (missing == "voice")
            resources.voiceFolder = empty.path();

        // Declared before the tape, so that they are destroyed after it.
        FakeHost host;
        SoundLog sound;
        TapeController tape(host, std::make_unique<OpenJTalkEngine>(resources), sound.player());
        tape.InitSpeech();
        QVERIFY(!tape.SpeechEnabled());
        QCOMPARE(host.caption, QString::fromUtf8("音合使用不可"));
        QCOMPARE(host.groupEnabled, false);
        QVERIFY2(host.toolTip.contains(reason), qPrintable(host.toolTip));

        // The load itself succeeds, with three items counted, yet must not switch the group or
        // buttons on.
        tape.LoadTapeData(QStringLiteral(MICHIKAZE_FIXTURES "/tape/three/"), "12");
        QCOMPARE(tape.GetTapeCount(), 3);
        QCOMPARE(host.groupEnabled, false);
        QCOMPARE(host.buttonsEnabled, false);
        // Called directly, past the disabled buttons: with items loaded, a press must still leave
        // no spoken record.
        tape.cmdTapeNext_Click();
        tape.cmdTapeStop_Click();
        tape.cmdTapeSet_Click();
        QCOMPARE(tape.spoken().size(), 0);
        QCOMPARE(tape.tapeState().value("caption").toString(), QString::fromUtf8("音合使用不可"));
        // The reason stays beside the tape's own problems.
        QVERIFY2(host.toolTip.contains(reason), qPrintable(host.toolTip));
        tape.ReleaseSpeech();
    }
};

QTEST_GUILESS_MAIN(TestSpeechUnavailable)
#include "tst_speechunavailable.moc"
