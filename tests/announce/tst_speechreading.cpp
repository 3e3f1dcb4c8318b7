#include "SpeechRequirement.h"
#include "announce/speech/OpenJTalkEngine.h"
#include "announce/speech/ReadingDictionary.h"
#include "announce/speech/ReadingText.h"
#include "core/files/SafeFile.h"
#include "support/SpeechRig.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

namespace {

constexpr int kWaitMs = 20000; // only a guard against hanging, never a measure

struct CounterCase {
    const char *numerals;
    const char *counter;
    const char *reading;
};

// Numbers before the counters of bus texts, with their sound changes.
const std::vector<CounterCase> &counterCases()
{
    static const std::vector<CounterCase> cases = {
        { "一", "丁目", "イッチョーメ" },
        { "六", "丁目", "ロクチョーメ" },
        { "八", "丁目", "ハッチョーメ" },
        { "十", "丁目", "ジュッチョーメ" },
        { "三", "丁目", "サンチョーメ" },
        { "一", "番", "イチバン" },
        { "二十", "番地", "ニジューバンチ" },
        { "三", "号線", "サンゴーセン" },
        { "十二", "系統", "ジューニケートー" },
        { "百", "円", "ヒャクエン" },
        { "三百", "円", "サンビャクエン" },
        { "１，０００", "円", "センエン" },
        { "一", "分", "イップン" },
        { "三", "分", "サンプン" },
        { "五", "分", "ゴフン" },
        { "十五", "分", "ジューゴフン" },
        { "四", "時", "ヨジ" },
        { "九", "時", "クジ" },
        { "一", "本", "イッポン" },
        { "三", "本", "サンボン" },
        { "一", "回", "イッカイ" },
        { "六", "回", "ロッカイ" },
    };
    return cases;
}

// A pronunciation as a comparison sees it: long vowels written as the
// engine writes them (ー), so that a reading list may spell them either way.
QString longVowels(QString kana)
{
    kana = readingtext::katakana(kana);
    static const QString oRow = QStringLiteral("オコソトノホモヨロゴゾドボポョョ");
    static const QString uRow = QStringLiteral("ウクスツヌフムユルグズヅブプュ");
    static const QString eRow = QStringLiteral("エケセテネヘメレゲゼデベペ");
    QString out;
    for (QChar c : kana) {
        const QChar before = out.isEmpty() ? QChar() : out.back();
        if ((c == u'ウ' && (oRow.contains(before) || uRow.contains(before)))
            || (c == u'イ' && eRow.contains(before)) || (c == u'オ' && oRow.contains(before)))
            out += u'ー';
        else
            out += c;
    }
    return out;
}

} // namespace

// What the announcements are read as: Open JTalk's own analysis of the text
// after the user's and the built-in readings, with kanji its dictionary
// does not know read by their Unihan reading.
class TestSpeechReading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        engine_ = std::make_unique<OpenJTalkEngine>(testsupport::speechResources(dir_.path()));
        MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(engine_->create());
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");
        QTest::newRow("stop announcement")
            << QString::fromUtf8("次は市役所前です") << QString::fromUtf8("ツギワシヤクショマエデス");
        QTest::newRow("thanks") << QString::fromUtf8("ご乗車ありがとうございます。")
                                << QString::fromUtf8("ゴジョーシャアリガトーゴザイマス。");
        // Extension kanji are read as their common forms.
        QTest::newRow("髙島屋") << QString::fromUtf8("髙島屋前です")
                                << QString::fromUtf8("タカシマヤマエデス");
        QTest::newRow("﨑") << QString::fromUtf8("川﨑") << QString::fromUtf8("カワサキ");
        // A kanji the dictionary cannot read gets its Unihan reading.
        QTest::newRow("埖 (Unihan's kun)") << QString::fromUtf8("埖前") << QString::fromUtf8("ゴミマエ");
        // One that has none stays in the reading, marked, never dropped.
        QTest::newRow("龘 (no reading at all)")
            << QString::fromUtf8("龘のバス") << QString::fromUtf8("[龘]ノバス");
        QTest::newRow("digits and Latin letters")
            << QString::fromUtf8("12系統ABC") << QString::fromUtf8("ジューニケートーエイビーシー");
        QTest::newRow("十分 the adverb")
            << QString::fromUtf8("十分ご注意ください") << QString::fromUtf8("ジューブンゴチューイクダサイ");
        // The built-in list mends what the dictionary gets wrong.
        QTest::newRow("お降りの方") << QString::fromUtf8("お降りの方はボタンを")
                                    << QString::fromUtf8("オオリノカタワボタンヲ");
        QTest::newRow("nothing to say") << QString::fromUtf8("。。") << QString();
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QString, reading);
        QString heard;
        engine_->renderWith(text, engine_->voice(), &heard);
        QCOMPARE(heard, reading);
    }

    void counters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");
        for (const CounterCase &c : counterCases()) {
            const QString text = QString::fromUtf8(c.numerals) + QString::fromUtf8(c.counter);
            QTest::newRow(qPrintable(text)) << text << QString::fromUtf8(c.reading);
        }
    }
    void counters()
    {
        QFETCH(QString, text);
        QFETCH(QString, reading);
        QString heard;
        engine_->renderWith(text, engine_->voice(), &heard);
        QCOMPARE(heard, reading);
    }

    // Every entry of the built-in list is said as it reads, checked
    // against what the engine pronounces.
    void builtinReadingsAreHeard_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("reading");
        const safefile::ReadResult file = safefile::readFile(
            QStringLiteral(MICHIKAZE_SAMPLES_DIR "/speech/readings.csv"), ReadingDictionary::kMaxBytes);
        QVERIFY(file.ok());
        int entries = 0;
        for (const QString &line : QString::fromUtf8(file.bytes).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char(','));
            QCOMPARE(fields.size(), 2);
            QTest::newRow(qPrintable(fields[0])) << fields[0] << fields[1];
            ++entries;
        }
        QVERIFY2(entries >= 40, qPrintable(QString::number(entries)));
    }
    void builtinReadingsAreHeard()
    {
        QFETCH(QString, spelling);
        QFETCH(QString, reading);
        QString heard;
        engine_->renderWith(spelling, engine_->voice(), &heard);
        QCOMPARE(longVowels(heard), longVowels(reading));
    }

    // The user's list comes before the built-in one.
    void userReadingsWin()
    {
        const QString text = QString::fromUtf8("次は若葉橋、お降りの方");
        QString before;
        engine_->renderWith(text, engine_->voice(), &before);
        QVERIFY2(!before.contains(QString::fromUtf8("ワカババシ")), qPrintable(before));
        ReadingDictionary readings;
        QVERIFY(readings.add(QString::fromUtf8("若葉橋"), QString::fromUtf8("わかばばし")));
        QVERIFY(readings.add(QString::fromUtf8("お降りの方"), QString::fromUtf8("おりるかた")));
        engine_->setUserReadings(readings);
        QString after;
        engine_->renderWith(text, engine_->voice(), &after);
        engine_->setUserReadings(ReadingDictionary());
        QCOMPARE(after, QString::fromUtf8("ツギワワカババシ、オリルカタ"));
    }

    // speak() tells the reading once the engine has said it.
    void spokenReadingIsTheEngines()
    {
        QString heardText;
        QString heardReading;
        SpeechEngine::Listener listener;
        listener.heard = [&](const QString &text, const QString &reading) {
            heardText = text;
            heardReading = reading;
        };
        engine_->setListener(listener);
        QSignalSpy started(engine_.get(), &OpenJTalkEngine::audioStarted);
        const QString text = QString::fromUtf8("埖前に止まります");
        const QString now = engine_->speak(text);
        QCOMPARE(engine_->state(), int(SpeechEngine::kStateSpeaking));
        // Rendered by the test before? Then known at once; else it comes.
        if (now.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(heardText, text, kWaitMs);
        const QString reading = now.isEmpty() ? heardReading : now;
        QCOMPARE(reading, QString::fromUtf8("ゴミマエニトマリマス"));
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);
        const SpeechAudio audio = started.first().at(0).value<SpeechAudio>();
        QVERIFY2(
            audio.samples.size() > audio.sampleRate / 4, qPrintable(QString::number(audio.samples.size())));
        engine_->stop();
        engine_->setListener({});
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<OpenJTalkEngine> engine_;
};

QTEST_GUILESS_MAIN(TestSpeechReading)
#include "tst_speechreading.moc"
