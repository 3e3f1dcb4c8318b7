#include "FakeTape.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <memory>
#include <thread>

namespace {

const QString kThree = QStringLiteral(MICHIKAZE_FIXTURES "/tape/three/");
const QString kItem1 = QString::fromUtf8("ご乗車ありがとうございます。このバスは、駅前行きです");
const QString kItem2 = QString::fromUtf8("次は市役所前です");
const QString kItem3 = QString::fromUtf8("次は終点です");

// A tape module on fakes, with speech available unless told otherwise.
struct Rig {
    // The host and the logs are declared before the tape, so they are destroyed after it and
    // outlive whatever the controller and its engine still report while going down.
    FakeHost host;
    EngineLog engine;
    SoundLog sound;
    std::unique_ptr<TapeController> tape;

    explicit Rig(bool speech = true)
    {
        // Has to be set before InitSpeech(), which settles the caption and the group by whether
        // the engine is available.
        engine.available = speech;
        host.optionsModel.preSoundChoice = 1; // Option2(3): by the item's flag
        // With 1 the sound is started without waiting for its end, so a press is complete when the
        // click returns; press() relies on that.
        host.optionsModel.preSoundPlayback = 1;
        tape = std::make_unique<TapeController>(host, std::make_unique<FakeEngine>(engine), sound.player());
        tape->InitSpeech();
    }
    // Presses "送り" (N) and "戻し" (B) in turn.
    void press(const QString &keys)
    {
        // Any key other than N counts as B. The callback must have run by the time the click
        // returns, so a test with a waiting sound has to click for itself. A failed QVERIFY here
        // leaves only press(); the test is marked as failed but runs on.
        for (QChar key : keys) {
            bool finished = false;
            if (key == QLatin1Char('N'))
                tape->cmdTapeNext_Click([&finished] { finished = true; });
            else
                tape->cmdTapeBack_Click([&finished] { finished = true; });
            QVERIFY(finished);
        }
    }
};

// A tape module whose engine arrives when the test hands it over, as it
// does from the sound and speech libraries loaded after start-up.
struct LateRig {
    FakeHost host;
    EngineLog engine;
    SoundLog sound;
    // Declared before the tape, so that it already exists when the lambda below stores the
    // callback in it. The lambda holds this, so a LateRig must stay where it was built.
    TapeController::EngineReady deliver;
    TapeController tape { host, [this](TapeController::EngineReady ready) { deliver = std::move(ready); },
        sound.player() };

    LateRig() { tape.InitSpeech(); }
    void arrive() { deliver(std::make_unique<FakeEngine>(engine)); }
};

// True only if the whole content was written. The file is closed when the function returns, so the
// controller reads complete data afterwards.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The tape buttons, their group and the link to the fare data.
class TestTapeController : public QObject {
    Q_OBJECT
private slots:
    void initSpeech_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::addColumn<QString>("caption");
        QTest::newRow("engine there") << true << QString::fromUtf8("音合使用可");
        QTest::newRow("engine missing") << false << QString::fromUtf8("音合使用不可");
    }
    void initSpeech()
    {
        QFETCH(bool, speech);
        QFETCH(QString, caption);
        Rig rig(speech);
        QCOMPARE(rig.tape->SpeechEnabled(), speech);
        QCOMPARE(rig.host.caption, caption);
        QCOMPARE(rig.host.groupEnabled, speech);
        // The buttons wait for an announcement file.
        QCOMPARE(rig.host.buttonsEnabled, false);
        const QJsonObject state = rig.tape->tapeState();
        QCOMPARE(state.value("caption").toString(), caption);
        QCOMPARE(state.value("groupEnabled").toBool(), speech);
        QCOMPARE(state.value("buttonsEnabled").toBool(), false);
    }

    // The group needs both speech and a good load, and so do the buttons here. The count depends
    // on the file alone: 3 without speech, 0 for a route without a file.
    void loadEnables_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<int>("count");
        QTest::newRow("file, speech") << true << "12" << true << true << 3;
        QTest::newRow("file, no speech") << false << "12" << false << false << 3;
        QTest::newRow("no file, speech") << true << "99" << false << false << 0;
    }
    void loadEnables()
    {
        QFETCH(bool, speech);
        QFETCH(QString, route);
        QFETCH(bool, group);
        QFETCH(bool, buttons);
        QFETCH(int, count);
        Rig rig(speech);
        rig.tape->LoadTapeData(kThree, route);
        QCOMPARE(rig.host.groupEnabled, group);
        QCOMPARE(rig.host.buttonsEnabled, buttons);
        QCOMPARE(rig.tape->GetTapeCount(), count);
        const QJsonObject state = rig.tape->tapeState();
        QCOMPARE(state.value("count").toInt(), count);
        // Position 0 means before the first item; the items themselves count from 1.
        QCOMPARE(state.value("pos").toInt(), 0);
        QCOMPARE(state.value("groupEnabled").toBool(), group);
        QCOMPARE(state.value("buttonsEnabled").toBool(), buttons);
    }

    // A failed load after a good one: the group goes off, the buttons keep
    // their state and the tooltip says why.
    // The user's reading list is read from the announcement folder at every
    // route setting, also when the route has no announcement file, and its
    // faults show beside the tape's.
    void readingListComesWithTheTape()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        // The tape's file name is the route followed by tp.csv, so route "12" reads this file and
        // route "99" below finds none.
        QVERIFY(writeFile(folder + "12tp.csv", QByteArray("\"a\",0,0\n")));
        // Two good lines and a third whose reading is in Latin letters. The faulty line is left
        // out and reported by its number, while the other two still reach the engine.
        QVERIFY(writeFile(folder + "readings.csv",
            QString::fromUtf8("若葉橋,わかばばし\n大橋西詰,おおはしにしづめ\n桜台,sakura\n").toUtf8()));
        Rig rig;
        rig.tape->LoadTapeData(folder, "12");
        QCOMPARE(rig.engine.userReadingsGiven, 1);
        QCOMPARE(rig.engine.userReadings.size(), 2);
        QString reading;
        // The result is the length of the match in characters, 3 for 若葉橋. The list gave the
        // reading in hiragana and it comes back in katakana.
        QCOMPARE(rig.engine.userReadings.longestMatch(QString::fromUtf8("若葉橋"), 0, &reading), 3);
        QCOMPARE(reading, QString::fromUtf8("ワカババシ"));
        const QString problem
            = QString::fromUtf8("読みの辞書 readings.csv: 3 行目: よみ「sakura」がかなではありません");
        QCOMPARE(rig.host.toolTip, problem);
        QJsonObject state = rig.tape->tapeState();
        QCOMPARE(state.value("readings").toInt(), 2);
        QCOMPARE(state.value("readingProblems").toArray(), QJsonArray { problem });
        // A fault in the reading list shows in the tooltip but does not keep the tape from being
        // used.
        QCOMPARE(rig.host.buttonsEnabled, true);

        // Mended, and a route without a file: the new list still arrives.
        QVERIFY(writeFile(folder + "readings.csv", QString::fromUtf8("若葉橋,わかばばし\n").toUtf8()));
        rig.tape->LoadTapeData(folder, "99");
        QCOMPARE(rig.engine.userReadingsGiven, 2);
        QCOMPARE(rig.engine.userReadings.size(), 1);
        // The complaint about the old list is gone, and only the missing tape file is named.
        QCOMPARE(rig.host.toolTip, QString::fromUtf8("放送用データ 99tp.csv が見つかりません"));
        state = rig.tape->tapeState();
        QCOMPARE(state.value("readings").toInt(), 1);
        QCOMPARE(state.value("readingProblems").toArray(), QJsonArray());
    }

    // An engine that reads its list aside: route setting does not wait for
    // it, the list arrives on its own once read, and nothing is spoken
    // before it is in use.
    void readingListReadAside_data()
    {
        QTest::addColumn<bool>("speakAtOnce");
        QTest::newRow("taken when read") << false;
        QTest::newRow("spoken while still read") << true;
    }
    void readingListReadAside()
    {
        QFETCH(bool, speakAtOnce);
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        QVERIFY(writeFile(folder + "12tp.csv", QByteArray("\"a\",0,0\n")));
        QVERIFY(writeFile(
            folder + "readings.csv", QString::fromUtf8("若葉橋,わかばばし\n桜台,sakura\n").toUtf8()));
        QSemaphore gate;
        Rig rig;
        rig.engine.readsAside = true;
        rig.engine.gate = &gate;
        rig.tape->LoadTapeData(folder, "12"); // returns with the list still held at the gate
        QCOMPARE(rig.engine.userReadingsGiven, 0);
        QCOMPARE(rig.host.buttonsEnabled, true);
        const QString problem
            = QString::fromUtf8("読みの辞書 readings.csv: 2 行目: よみ「sakura」がかなではありません");
        if (speakAtOnce) {
            // Released from elsewhere: this thread waits for the list.
            std::thread opener([&gate] {
                QThread::msleep(200);
                gate.release();
            });
            rig.press("N");
            opener.join();
            QCOMPARE(rig.engine.readingsGivenAtSpeak, QList<int> { 1 });
        } else {
            QTest::qWait(100);
            QCOMPARE(rig.engine.userReadingsGiven, 0);
            gate.release();
            QTRY_COMPARE(rig.engine.userReadingsGiven, 1);
        }
        QVERIFY(!rig.engine.readOnCallerThread);
        QCOMPARE(rig.engine.userReadings.size(), 1);
        QCOMPARE(rig.host.toolTip, problem);
        QCOMPARE(rig.tape->tapeState().value("readings").toInt(), 1);

        // A newer route setting wins over a list still being read.
        QVERIFY(writeFile(folder + "readings.csv", QString::fromUtf8("若葉橋,わかばばし\n").toUtf8()));
        rig.tape->LoadTapeData(folder, "12");
        QVERIFY(writeFile(
            folder + "readings.csv", QString::fromUtf8("大橋,おおはし\n桜台,さくらだい\n").toUtf8()));
        rig.tape->LoadTapeData(folder, "12");
        gate.release(2);
        QCOMPARE(rig.tape->tapeState().value("readings").toInt(), 2);
        QCOMPARE(rig.host.toolTip, QString());
        QTest::qWait(100);
        QCOMPARE(rig.engine.userReadings.size(), 2);
    }

    // Each row is a different way for a load to fail: no file, a flag that is no number, and a
    // line with too few fields. The tooltip names the file and, where there is one, the line,
    // counted from 1.
    void failedLoadDisablesGroup_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("missing file")
            << kThree << "99" << QString::fromUtf8("放送用データ 99tp.csv が見つかりません");
        QTest::newRow("bad flag")
            << QString(MICHIKAZE_FIXTURES "/tape/badflag/") << "12"
            << QString::fromUtf8(
                   "放送用データ 12tp.csv の 2 行目が正しくありません: フラグ「一」が数値ではありません");
        QTest::newRow("two fields")
            << QString(MICHIKAZE_FIXTURES "/tape/fields/") << "12"
            << QString::fromUtf8(
                   "放送用データ 12tp.csv の 3 行目が正しくありません: 項目が2個あります(3個必要です)");
    }
    void failedLoadDisablesGroup()
    {
        QFETCH(QString, folder);
        QFETCH(QString, route);
        QFETCH(QString, toolTip);
        Rig rig;
        // The good load comes first so that the buttons are on and the tooltip is empty; only then
        // can the failed load be seen to change one and not the other.
        rig.tape->LoadTapeData(kThree, "12");
        QCOMPARE(rig.host.toolTip, QString());
        rig.tape->LoadTapeData(folder, route);
        QCOMPARE(rig.host.groupEnabled, false);
        QCOMPARE(rig.host.buttonsEnabled, true);
        QCOMPARE(rig.host.toolTip, toolTip);
        QCOMPARE(rig.tape->tapeState().value("groupEnabled").toBool(), false);
        // A good load brings it back and clears the reason.
        rig.tape->LoadTapeData(kThree, "12");
        QCOMPARE(rig.host.groupEnabled, true);
        QCOMPARE(rig.host.toolTip, QString());
    }

    // Presses from route setting on: what is spoken, where the tape stands
    // and which data steps the links make. Items 2 and 3 of the fixture are
    // linked, item 1 is not.
    void presses_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("spoken");
        QTest::addColumn<int>("pos");
        // One entry for each step of the fare data, 1 for forward and 0 for back.
        QTest::addColumn<QVector<int>>("steps");
        QTest::newRow("three forward")
            << "NNN" << QStringList { kItem1, kItem2, kItem3 } << 3 << QVector<int> { 1, 1 };
        // At the end nothing is spoken, but the linked last item steps again.
        QTest::newRow("forward past the end")
            << "NNNN" << QStringList { kItem1, kItem2, kItem3 } << 3 << QVector<int> { 1, 1, 1 };
        // Before the first item "戻し" speaks nothing and puts the tape on 1.
        QTest::newRow("back at the start, then forward")
            << "BN" << QStringList { kItem2 } << 2 << QVector<int> { 1 };
        // A press steps by the link of the item it lands on, not of the one it leaves: the first
        // "戻し" lands on linked item 2 and gives 0, the second on unlinked item 1 and gives
        // nothing.
        QTest::newRow("back through linked items")
            << "NNNBB" << QStringList { kItem1, kItem2, kItem3, kItem2, kItem1 } << 1
            << QVector<int> { 1, 1, 0 };
        QTest::newRow("back at the first item") << "NB" << QStringList { kItem1 } << 1 << QVector<int> {};
    }
    void presses()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, spoken);
        QFETCH(int, pos);
        QFETCH(QVector<int>, steps);
        Rig rig;
        rig.tape->LoadTapeData(kThree, "12");
        rig.press(keys);
        QCOMPARE(rig.engine.spoken, spoken);
        QCOMPARE(rig.tape->GetTapePos(), pos);
        QCOMPARE(rig.host.steps, steps);
        const QJsonArray record = rig.tape->spoken();
        // The sizes are compared first because a mismatch ends the test here, before the loop
        // could index past the end of the record.
        QCOMPARE(record.size(), spoken.size());
        for (int i = 0; i < spoken.size(); ++i) {
            QCOMPARE(record[i].toObject().value("text").toString(), spoken[i]);
            QCOMPARE(record[i].toObject().value("reading").toString(), "reading of " + spoken[i]);
        }
    }

    // "戻し" before or at a linked first item steps the fare data back.
    void linkedFirstItemStepsBackAtTheStart()
    {
        QTemporaryDir dir;
        // The fields are the text, the link to the fare data and the flag for the sound. Here the
        // first item is linked and the second is not.
        QVERIFY(writeFile(dir.filePath("5tp.csv"), "first,1,0\r\nsecond,0,0\r\n"));
        Rig rig;
        rig.tape->LoadTapeData(dir.path() + "/", "5");
        rig.press("B");
        QCOMPARE(rig.engine.spoken, QStringList());
        QCOMPARE(rig.host.steps, QVector<int> { 0 });
        // The first "戻し" has put the tape on item 1, so "送り" speaks the second item and makes no
        // step; the next "戻し" returns to the linked first item and adds the second 0.
        rig.press("NB");
        QCOMPARE(rig.engine.spoken, QStringList({ "second", "first" }));
        QCOMPARE(rig.host.steps, QVector<int>({ 0, 0 }));
    }

    // The sound before an item: which file and channel, by Option2(2)/(3),
    // the direction and the item's flag.
    void preSound_data()
    {
        QTest::addColumn<bool>("byFlag");
        QTest::addColumn<QString>("keys"); // reaching the item announced last
        QTest::addColumn<QString>("file"); // empty: no sound
        QTest::addColumn<QString>("alias");
        // Flags of the items: 1, 2, 3, 0, 7.
        QTest::newRow("flag 1") << true << "N"
                                << "f1.wav"
                                << "S3";
        QTest::newRow("flag 2") << true << "NN"
                                << "f2.wav"
                                << "S3";
        QTest::newRow("flag 3") << true << "NNN"
                                << "f3.wav"
                                << "S3";
        QTest::newRow("flag 0") << true << "NNNN"
                                << ""
                                << "";
        QTest::newRow("flag 7") << true << "NNNNN"
                                << ""
                                << "";
        QTest::newRow("always, flag 0") << false << "NNNN"
                                        << "always.wav"
                                        << "S3";
        QTest::newRow("always, flag 2") << false << "NN"
                                        << "always.wav"
                                        << "S3";
        // Three forward and one back land on item 2, whose flag 2 picks f2.wav. Going back uses
        // the alias S2, going forward S3.
        QTest::newRow("back by flag") << true << "NNNB"
                                      << "f2.wav"
                                      << "S2";
        // "戻し" goes by the flag even when every forward item has a sound.
        QTest::newRow("back ignores always") << false << "NNNB"
                                             << "f2.wav"
                                             << "S2";
        // Back from item 5 to item 4, whose flag is 0: no sound, although the setting gives every
        // forward item one.
        QTest::newRow("back to flag 0") << false << "NNNNNB"
                                        << ""
                                        << "";
    }
    void preSound()
    {
        QFETCH(bool, byFlag);
        QFETCH(QString, keys);
        QFETCH(QString, file);
        QFETCH(QString, alias);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("8tp.csv"), "a,0,1\r\nb,0,2\r\nc,0,3\r\nd,0,0\r\ne,0,7\r\n"));
        Rig rig;
        rig.host.optionsModel.preSoundChoice = byFlag ? 1 : 0;
        // Entry 3 is the sound for every forward item. By flag, the entry is the flag plus 3: flag
        // 1 takes entry 4, flag 2 entry 5 and flag 3 entry 6. Flags 0 and 7 have none.
        rig.host.optionsModel.soundFiles[3] = "always.wav";
        rig.host.optionsModel.soundFiles[4] = "f1.wav";
        rig.host.optionsModel.soundFiles[5] = "f2.wav";
        rig.host.optionsModel.soundFiles[6] = "f3.wav";
        rig.tape->LoadTapeData(dir.path() + "/", "8");
        // All presses but the last only bring the tape into place, and their sounds are cleared
        // from the log. "NNNB" is played as "NNN" and then "B"; for "N" the first part is empty.
        rig.press(keys.chopped(1));
        rig.sound.calls.clear();
        rig.press(keys.right(1));
        if (file.isEmpty()) {
            QCOMPARE(rig.sound.calls.size(), 0);
            return;
        }
        QCOMPARE(rig.sound.calls.size(), 1);
        QCOMPARE(rig.sound.calls[0].file, file);
        QCOMPARE(rig.sound.calls[0].alias, alias);
        // The Rig's playback setting of 1 means that the sound is not waited for.
        QCOMPARE(rig.sound.calls[0].wait, false);
        QCOMPARE(rig.sound.calls[0].waitMs, 0);
    }

    // With Option7(0) the item is spoken, and the linked data step made,
    // only once the sound has ended; nothing blocks meanwhile.
    void synchronousSoundComesFirst_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<int>("step");
        QTest::newRow("送り") << true << "S3" << 1;
        QTest::newRow("戻し") << false << "S2" << 0;
    }
    void synchronousSoundComesFirst()
    {
        QFETCH(bool, forward);
        QFETCH(QString, alias);
        QFETCH(int, step);
        Rig rig;
        rig.host.optionsModel.soundFiles[5] = "f2.wav";
        rig.tape->LoadTapeData(kThree, "12");
        // Both rows end on item 2 with the next click, forward from item 1 or back from item 3.
        rig.press(forward ? "N" : "NNN");
        rig.engine.spoken.clear();
        rig.host.steps.clear();
        // Switched to waiting only after the approach, since press() expects every click to be
        // complete on return.
        rig.host.optionsModel.preSoundPlayback = 0;
        bool finished = false;
        if (forward)
            rig.tape->cmdTapeNext_Click([&finished] { finished = true; });
        else
            rig.tape->cmdTapeBack_Click([&finished] { finished = true; });
        QCOMPARE(rig.sound.calls.last().alias, alias);
        QCOMPARE(rig.sound.calls.last().wait, true);
        // The position moves at once, while speech, the data step and the callback are held back
        // until the sound ends.
        QCOMPARE(rig.tape->GetTapePos(), 2);
        QCOMPARE(rig.engine.spoken, QStringList());
        QCOMPARE(rig.host.steps, QVector<int>());
        QVERIFY(!finished);
        // Ending the sound runs the rest of the press: the item is spoken, the fare data steps and
        // the callback is called.
        rig.sound.endSounds();
        QCOMPARE(rig.engine.spoken, QStringList { kItem2 });
        QCOMPARE(rig.host.steps, QVector<int> { step });
        QVERIFY(finished);
    }

    // Every forward item should have a sound and be held until it ends, but no file name is set.
    // The player is then not called at all, and the item is spoken without waiting for an end that
    // would never come.
    void emptySoundNameSpeaksAtOnce()
    {
        Rig rig;
        rig.host.optionsModel.preSoundChoice = 0;
        rig.host.optionsModel.preSoundPlayback = 0;
        rig.tape->LoadTapeData(kThree, "12");
        rig.press("N");
        QCOMPARE(rig.sound.calls.size(), 0);
        QCOMPARE(rig.engine.spoken, QStringList { kItem1 });
    }

    // A new item cuts the old one off; a state of -1 after speaking stops
    // the engine again.
    void speakStopsFirst_data()
    {
        // What the fake engine reports after speaking. The failed state is followed by a second
        // stop, the speaking state is not.
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("speaking") << int(SpeechEngine::kStateSpeaking)
                                  << QStringList { "stop", "speak:" + kItem1 };
        QTest::newRow("state -1") << int(SpeechEngine::kStateFailed)
                                  << QStringList { "stop", "speak:" + kItem1, "stop" };
    }
    void speakStopsFirst()
    {
        QFETCH(int, state);
        QFETCH(QStringList, events);
        Rig rig;
        rig.engine.stateAfterSpeak = state;
        rig.tape->LoadTapeData(kThree, "12");
        // Drops what setting up and loading have logged, so that only the events of this one item
        // are compared.
        rig.engine.events.clear();
        rig.tape->SpeakTapeItem(1);
        QCOMPARE(rig.engine.events, events);
        // No such item: nothing reaches the engine.
        rig.engine.events.clear();
        // The fixture has items 1 to 3, so 4 lies just past the end and 0 just before the start.
        rig.tape->SpeakTapeItem(4);
        rig.tape->SpeakTapeItem(0);
        QCOMPARE(rig.engine.events, QStringList());
    }

    void stopAndAdjustButtons()
    {
        Rig rig;
        QWidget owner;
        // The dialog for adjusting the voice must open with the host's window as its owner, which
        // the last check compares.
        rig.host.owner = &owner;
        rig.tape->LoadTapeData(kThree, "12");
        rig.engine.events.clear();
        rig.tape->cmdTapeStop_Click();
        rig.tape->cmdTapeSet_Click();
        QCOMPARE(rig.engine.events, QStringList({ "stop", QString::fromUtf8("dialog:音声の調節") }));
        QCOMPARE(rig.engine.dialogOwner, rig.host.owner);
    }

    void withoutSpeechNothingIsSpoken()
    {
        Rig rig(false);
        rig.tape->LoadTapeData(kThree, "12");
        rig.press("NN");
        // The tape moves on as usual without speech; only the speaking and its record are left
        // out.
        QCOMPARE(rig.tape->GetTapePos(), 2);
        QCOMPARE(rig.engine.spoken, QStringList());
        QCOMPARE(rig.tape->spoken().size(), 0);
        // The link still steps the fare data.
        QCOMPARE(rig.host.steps, QVector<int> { 1 });
    }

    // A text of its own (the phrase after the stop-request chime) is said
    // as an item is: what is being said stops, and it is noted; without
    // speech, or with nothing to say, nothing happens.
    void textOfItsOwn_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("events");
        const QString phrase = QString::fromUtf8("次、止まります。");
        QTest::newRow("said") << true << phrase << QStringList { "stop", "speak:" + phrase };
        QTest::newRow("no speech") << false << phrase << QStringList {};
        QTest::newRow("nothing to say") << true << QString() << QStringList {};
    }
    void textOfItsOwn()
    {
        QFETCH(bool, speech);
        QFETCH(QString, text);
        QFETCH(QStringList, events);
        Rig rig(speech);
        rig.tape->LoadTapeData(kThree, "12");
        rig.engine.events.clear();
        rig.tape->speakText(text);
        QStringList said;
        for (const QString &event : rig.engine.events)
            if (event == "stop" || event.startsWith("speak:"))
                said << event;
        QCOMPARE(said, events);
        QCOMPARE(rig.tape->spoken().size(), events.isEmpty() ? 0 : 1);
        if (!events.isEmpty())
            QCOMPARE(rig.tape->spoken()[0].toObject().value("text").toString(), text);
        // The tape stays where it was.
        QCOMPARE(rig.tape->GetTapePos(), 0);
    }

    // Uncovering the display sets the group by speech alone. After a failed load the group is off,
    // yet with speech it comes on when the display is shown again.
    void blankingFollowsSpeech_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::newRow("speech") << true;
        QTest::newRow("no speech") << false;
    }
    void blankingFollowsSpeech()
    {
        QFETCH(bool, speech);
        Rig rig(speech);
        rig.tape->LoadTapeData(kThree, "99"); // a failed load
        rig.tape->setDisplayBlanked(true);
        QCOMPARE(rig.host.groupEnabled, false);
        rig.tape->setDisplayBlanked(false);
        QCOMPARE(rig.host.groupEnabled, speech);
        QCOMPARE(rig.tape->tapeState().value("groupEnabled").toBool(), speech);
    }

    // The engine arrives from the sound and speech libraries after start-up:
    // the group then looks as if speech had been there from the start.
    void engineArrivingLater_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::addColumn<QString>("before"); // L: good load, F: failed load, B: blank, U: unblank
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("nothing yet") << true << "" << true << false;
        QTest::newRow("tape loaded") << true << "L" << true << true;
        QTest::newRow("load failed") << true << "F" << false << false;
        // The failed load turns the group off, but the buttons remember the good load before it,
        // just as when the engine was there from the start.
        QTest::newRow("loaded, then failed") << true << "LF" << false << true;
        QTest::newRow("loaded and blanked") << true << "LB" << false << true;
        QTest::newRow("blanked and shown") << true << "LBU" << true << true;
        QTest::newRow("no speech after all") << false << "L" << false << false;
    }
    void engineArrivingLater()
    {
        QFETCH(bool, speech);
        QFETCH(QString, before);
        QFETCH(bool, group);
        QFETCH(bool, buttons);
        LateRig rig;
        rig.engine.available = speech;
        // InitSpeech() ran in the rig's constructor and must have asked for the engine by now;
        // without the callback, arrive() would have nothing to call.
        QVERIFY(rig.deliver);
        for (QChar step : before) {
            if (step == u'L' || step == u'F')
                rig.tape.LoadTapeData(kThree, step == u'L' ? "12" : "99");
            else
                rig.tape.setDisplayBlanked(step == u'B');
            // Until the engine is there the tape is as unusable as without one.
            QCOMPARE(rig.host.groupEnabled, false);
            QCOMPARE(rig.host.buttonsEnabled, false);
            QVERIFY(!rig.tape.SpeechEnabled());
        }
        rig.arrive();
        QCOMPARE(rig.tape.SpeechEnabled(), speech);
        QCOMPARE(
            rig.host.caption, speech ? QString::fromUtf8("音合使用可") : QString::fromUtf8("音合使用不可"));
        QCOMPARE(rig.host.groupEnabled, group);
        QCOMPARE(rig.host.buttonsEnabled, buttons);
        // A press is tried only where both are on, to show that the engine that came late really
        // speaks.
        if (buttons && group) {
            rig.tape.cmdTapeNext_Click();
            QCOMPARE(rig.engine.spoken, QStringList { kItem1 });
        }
    }

    // A route set before the engine is there still brings its reading list.
    void readingListReachesALateEngine()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        QVERIFY(writeFile(folder + "12tp.csv", QByteArray("\"a\",0,0\n")));
        QVERIFY(writeFile(
            folder + "readings.csv", QString::fromUtf8("若葉橋,わかばばし\n桜台,sakura\n").toUtf8()));
        LateRig rig;
        rig.tape.LoadTapeData(folder, "12");
        // The list has a faulty line, but nothing is said about it until there is an engine to
        // read for. Its arrival brings the one good entry to the engine and the complaint to the
        // tooltip.
        QCOMPARE(rig.host.toolTip, QString());
        rig.arrive();
        QCOMPARE(rig.engine.userReadingsGiven, 1);
        QCOMPARE(rig.engine.userReadings.size(), 1);
        QCOMPARE(rig.tape.tapeState().value("readings").toInt(), 1);
        QVERIFY(rig.host.toolTip.contains("sakura"));
    }

    // The loader answers straight away with a null engine, and the sound player is null as well.
    // The controller must treat this like speech that is not available: the caption says so, the
    // group and the buttons stay off, and a press still moves the tape to item 1.
    void noEngineAtAll()
    {
        FakeHost host;
        TapeController tape(
            host, [](TapeController::EngineReady ready) { ready(nullptr); }, nullptr);
        tape.InitSpeech();
        QCOMPARE(host.caption, QString::fromUtf8("音合使用不可"));
        tape.LoadTapeData(kThree, "12");
        QCOMPARE(host.groupEnabled, false);
        QCOMPARE(host.buttonsEnabled, false);
        tape.cmdTapeNext_Click(); // silently nothing, without a sound player either
        QCOMPARE(tape.GetTapePos(), 1);
    }

    // The request for an engine may be answered after the module has been shut down. The late
    // engine must then be ignored: speech stays off and the host's caption keeps the value it
    // started with.
    void engineAfterReleaseIsDropped()
    {
        LateRig rig;
        rig.tape.ReleaseSpeech();
        rig.arrive();
        QVERIFY(!rig.tape.SpeechEnabled());
        QCOMPARE(rig.host.caption, QString("(unset)"));
    }

    void releaseDropsEngine()
    {
        Rig rig;
        rig.tape->ReleaseSpeech();
        // The log belongs to the rig and not to the engine, so it can still be read here. Release
        // is the only event, as no tape was loaded.
        QCOMPARE(rig.engine.events, QStringList { "release" });
        QVERIFY(!rig.tape->SpeechEnabled());
    }
};

// stopAndAdjustButtons() creates a QWidget, which needs a QApplication, so the variant without a
// GUI would not do here.
QTEST_MAIN(TestTapeController)
#include "tst_tapecontroller.moc"
