#include "SpeechRequirement.h"
#include "announce/speech/JapaneseSpeechEngine.h"
#include "announce/speech/KanaReader.h"
#include "announce/speech/MecabDictionary.h"
#include "announce/speech/ReadingDictionary.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kWaitMs = 20000; // only a guard against hanging, never a measure

} // namespace

// What the announcements are read as: text through MeCab into katakana,
// with the kanji MeCab does not know, numbers before counters and the
// user's own readings.
class TestSpeechReading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(reader_.open(mecabdic::candidates())); }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");
        // Extension kanji are read as their common forms.
        QTest::newRow("髙島屋") << QString::fromUtf8("髙島屋前です")
                                << QString::fromUtf8("タカシマヤマエデス");
        QTest::newRow("﨑") << QString::fromUtf8("川﨑") << QString::fromUtf8("カワサキ");
        // A kanji MeCab cannot read gets its reading as a character alone.
        QTest::newRow("埖 (Unihan's kun)") << QString::fromUtf8("埖前") << QString::fromUtf8("ゴミマエ");
        QTest::newRow("counters")
            << QString::fromUtf8("本町一丁目、八丁目、十丁目、三百円")
            << QString::fromUtf8("ホンマチイッチョーメ、ハッチョーメ、ジュッチョーメ、サンビャクエン");
        QTest::newRow("arabic numbers") << QString::fromUtf8("1丁目から12系統で1,000円")
                                        << QString::fromUtf8("イッチョーメカラジューニケイトーデセンエン");
        // 十分 as an adverb is one word to MeCab: not minutes.
        QTest::newRow("十分 the adverb")
            << QString::fromUtf8("十分ご注意ください") << QString::fromUtf8("ジューブンゴチューイクダサイ");
        QTest::newRow("十分 minutes")
            << QString::fromUtf8("あと十分です") << QString::fromUtf8("アトジュップンデス");
        // 番 is no counter inside 番線.
        QTest::newRow("counter inside a word")
            << QString::fromUtf8("一番線") << QString::fromUtf8("イチバンセン");
        QTest::newRow("latin letters") << QString::fromUtf8("JR中央駅、A地区")
                                       << QString::fromUtf8("ジェイアールチューオーエキ、エイチク");
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QString, reading);
        QCOMPARE(reader_.reading(text), reading);
    }

    void userReadingsWin()
    {
        KanaReader reader;
        QVERIFY(reader.open(mecabdic::candidates()));
        const QString text = QString::fromUtf8("次は若葉橋、大橋西詰です");
        const QString before = reader.reading(text);
        QVERIFY2(!before.contains(QString::fromUtf8("ワカババシ")), qPrintable(before));
        ReadingDictionary readings;
        QVERIFY(readings.add(QString::fromUtf8("若葉橋"), QString::fromUtf8("わかばばし")));
        QVERIFY(readings.add(QString::fromUtf8("大橋"), QString::fromUtf8("おおはし")));
        QVERIFY(readings.add(QString::fromUtf8("大橋西詰"), QString::fromUtf8("オオハシニシヅメ")));
        reader.setUserReadings(readings);
        // Always katakana, whichever script the list used; the longest
        // spelling wins; MeCab reads what lies between.
        QCOMPARE(reader.reading(text), QString::fromUtf8("ツギワワカババシ、オオハシニシヅメデス"));
    }

    void speakableDropsUnreadMarks()
    {
        QCOMPARE(KanaReader::speakable(QString::fromUtf8("[龘]ノバス[𠀋]")), QString::fromUtf8("ノバス"));
    }

    // The engine speaks what has a reading and reports the marked reading.
    void unknownKanjiAreHeard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("audible");
        QTest::newRow("埖前") << QString::fromUtf8("埖前") << QString::fromUtf8("ゴミマエ") << true;
        QTest::newRow("髙島屋前") << QString::fromUtf8("髙島屋前") << QString::fromUtf8("タカシマヤマエ")
                                  << true;
        QTest::newRow("nothing readable") << QString::fromUtf8("龘") << QString::fromUtf8("[龘]") << false;
    }
    void unknownKanjiAreHeard()
    {
        QFETCH(QString, text);
        QFETCH(QString, reading);
        QFETCH(bool, audible);
        QTemporaryDir config;
        JapaneseSpeechEngine::Resources resources = JapaneseSpeechEngine::defaultResources();
        resources.voiceFile = config.filePath("voice.ini");
        JapaneseSpeechEngine engine(resources);
        MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(engine.create());
        QSignalSpy started(&engine, &JapaneseSpeechEngine::audioStarted);
        QCOMPARE(engine.speak(text), reading);
        QCOMPARE(
            engine.state(), audible ? int(SpeechEngine::kStateSpeaking) : int(SpeechEngine::kStateFailed));
        if (!audible)
            return;
        QVERIFY(started.wait(kWaitMs));
        const SpeechAudio audio = started.first().at(0).value<SpeechAudio>();
        QVERIFY2(
            audio.samples.size() > audio.sampleRate / 4, qPrintable(QString::number(audio.samples.size())));
    }

private:
    KanaReader reader_;
};

QTEST_GUILESS_MAIN(TestSpeechReading)
#include "tst_speechreading.moc"
