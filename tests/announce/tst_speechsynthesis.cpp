#include "SpeechRequirement.h"
#include "announce/speech/OpenJTalk.h"
#include "announce/speech/ReadingDictionary.h"
#include "announce/speech/SpeechText.h"
#include "announce/speech/VoiceSettings.h"
#include "core/files/WaveFile.h"

#include <QTest>

namespace {

QByteArray monoWave(const QVector<qint16> &samples, int rate, int channels = 1)
{
    QByteArray data;
    for (qint16 s : samples)
        wavefile::putLe16(data, quint16(s));
    return wavefile::fromSamples(data, rate, channels);
}

QByteArray traceOf(const QStringList &lines)
{
    return ("[Text analysis result]\n" + lines.join(QLatin1Char('\n')) + "\n\n[Output label]\n0 1 xx\n")
        .toUtf8();
}

} // namespace

// What the program hands to Open JTalk and reads back from it, without
// running it: the options, the text after the readings, the trace's text
// analysis as a reading and the sound file.
class TestSpeechSynthesis : public QObject {
    Q_OBJECT
private slots:
    void optionsOnlyAwayFromDefaults_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("halfTones");
        QTest::addColumn<int>("volumeDb");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("defaults: none") << 100 << 0 << 0 << QStringList();
        QTest::newRow("speed") << 150 << 0 << 0 << QStringList { "-r", "1.500" };
        QTest::newRow("pitch") << 100 << -3 << 0 << QStringList { "-fm", "-3" };
        QTest::newRow("volume") << 100 << 0 << 6 << QStringList { "-g", "6" };
        QTest::newRow("all") << 80 << 2 << -4 << QStringList { "-r", "0.800", "-fm", "2", "-g", "-4" };
    }
    void optionsOnlyAwayFromDefaults()
    {
        QFETCH(int, speed);
        QFETCH(int, halfTones);
        QFETCH(int, volumeDb);
        QFETCH(QStringList, options);
        VoiceSettings voice;
        voice.speed = speed;
        voice.halfTones = halfTones;
        voice.volumeDb = volumeDb;
        const QStringList args = openjtalk::arguments("DIC", "VOICE", voice, "OUT.wav", "TRACE", "TEXT");
        const QStringList expected = QStringList { "-x", "DIC", "-m", "VOICE" } + options
            + QStringList { "-ow", "OUT.wav", "-ot", "TRACE", "TEXT" };
        QCOMPARE(args, expected);
    }

    void analysis_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("unread");
        // The pronunciation field, without the accent marks; は as ワ.
        QTest::newRow("pronunciation") << QStringList { "次,名詞,一般,*,*,*,*,次,ツギ,ツギ,2/2,C3,-1",
            "は,助詞,係助詞,*,*,*,*,は,ハ,ワ,0/1,名詞%F1/動詞%F2@0/形容詞%F2@0,1",
            "市役所,名詞,一般,*,*,*,*,市役所,シヤクショ,シヤク’ショ,2/4,C1,0",
            "です,助動詞,*,*,*,特殊・デス,基本形,です,デス,デス’,1/2,名詞%F2@1,1" }
                                       << QString::fromUtf8("ツギワシヤクショデス") << QString();
        // Pauses stay as written, not as the engine's 、 for every symbol;
        // brackets go.
        QTest::newRow("pauses") << QStringList { "はい,感動詞,*,*,*,*,*,はい,ハイ,ハイ,1/2,*,0",
            "。,記号,句点,*,*,*,*,。,、,、,0/0,*,0", "「,記号,括弧開,*,*,*,*,「,「,「,0/0,*,0",
            "！,記号,一般,*,*,*,*,！,！,！,0/0,*,0" }
                                << QString::fromUtf8("ハイ。！") << QString();
        // A surface that is a comma itself.
        QTest::newRow("full-width comma") << QStringList { "，,記号,読点,*,*,*,*,，,、,、,0/0,*,0" }
                                          << QString::fromUtf8("、") << QString();
        // A kanji the dictionary does not know is a symbol to it: marked.
        QTest::newRow("unknown kanji") << QStringList { "龘,記号,一般,*,*,*,*,龘,、,、,0/0,*,0",
            "前,名詞,副詞可能,*,*,*,*,前,マエ,マエ,1/2,C1,0" }
                                       << QString::fromUtf8("[龘]マエ") << QString::fromUtf8("龘");
        QTest::newRow("no analysis") << QStringList() << QString() << QString();
    }
    void analysis()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, reading);
        QFETCH(QString, unread);
        const openjtalk::Analysis a = openjtalk::analyse(traceOf(lines));
        QCOMPARE(a.reading, reading);
        QString kanji;
        for (char32_t c : a.unread)
            kanji += QString::fromUcs4(&c, 1);
        QCOMPARE(kanji, unread);
    }

    void analysisOfSeveralLines()
    {
        // One analysis for each line of the text, read in order.
        const QByteArray trace = traceOf({ "次,名詞,一般,*,*,*,*,次,ツギ,ツギ,2/2,C3,-1" })
            + traceOf({ "前,名詞,副詞可能,*,*,*,*,前,マエ,マエ,1/2,C1,0" });
        QCOMPARE(openjtalk::analyse(trace).reading, QString::fromUtf8("ツギマエ"));
        QVERIFY(!openjtalk::analyse("garbage\n\x01\x02").found);
    }

    void wave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("samples"); // -1: refused
        const QByteArray one = monoWave({ 1, -2, 3 }, 48000);
        QTest::newRow("mono 16-bit") << one << 3;
        // The engine writes one RIFF file for each line of the text.
        QTest::newRow("two lines") << one + monoWave({ 4, 5 }, 48000) << 5;
        QTest::newRow("rates differ") << one + monoWave({ 4, 5 }, 16000) << -1;
        QTest::newRow("stereo") << monoWave({ 1, 2, 3, 4 }, 48000, 2) << -1;
        QTest::newRow("truncated") << one.left(one.size() - 2) << -1;
        QTest::newRow("garbage") << QByteArray("this is no sound at all, only text") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("header only") << monoWave({}, 48000) << -1;
    }
    void wave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, samples);
        SpeechAudio audio;
        QString why;
        const bool ok = openjtalk::readWave(bytes, &audio, &why);
        QCOMPARE(ok, samples >= 0);
        if (ok) {
            QCOMPARE(int(audio.samples.size()), samples);
            QCOMPARE(audio.sampleRate, 48000);
            QCOMPARE(audio.samples[1], qint16(-2));
        } else {
            QVERIFY(!why.isEmpty());
        }
    }

    void textBeforeTheEngine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("engineText");
        // The user's readings win over the built-in ones, longest first;
        // readings go to the engine in hiragana, which it reads as words.
        QTest::newRow("user before built-in")
            << QString::fromUtf8("お降りの方は若葉橋で") << QString::fromUtf8("おおりのかたはわかばばしで");
        QTest::newRow("user's longer spelling")
            << QString::fromUtf8("お降りの方々") << QString::fromUtf8("おりるかたがた");
        // Extension kanji as their common forms, half-width kana widened.
        QTest::newRow("common forms")
            << QString::fromUtf8("髙島屋ｶﾞｰﾃﾞﾝ") << QString::fromUtf8("高島屋ガーデン");
        // A line break inside an item is a pause, not a new text.
        QTest::newRow("line break") << QString::fromUtf8("次は\r\n終点")
                                    << QString::fromUtf8("次は、しゅうてん");
        QTest::newRow("ヶ stays") << QString::fromUtf8("緑ヶ丘") << QString::fromUtf8("緑ヶ丘");
    }
    void textBeforeTheEngine()
    {
        QFETCH(QString, text);
        QFETCH(QString, engineText);
        ReadingDictionary user;
        QVERIFY(user.add(QString::fromUtf8("若葉橋"), QString::fromUtf8("ワカババシ")));
        QVERIFY(user.add(QString::fromUtf8("お降りの方々"), QString::fromUtf8("おりるかたがた")));
        ReadingDictionary builtin;
        QVERIFY(builtin.add(QString::fromUtf8("お降りの方"), QString::fromUtf8("おおりのかた")));
        QVERIFY(builtin.add(QString::fromUtf8("若葉"), QString::fromUtf8("わかは")));
        QVERIFY(builtin.add(QString::fromUtf8("終点"), QString::fromUtf8("しゅうてん")));
        QCOMPARE(speechtext::forEngine(text, user, builtin), engineText);
    }

    // The engine reads one line at a time into a buffer of its own size:
    // a long text goes as lines that fit, broken after pauses, nothing lost.
    void longTextInLinesThatFit()
    {
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QString::fromUtf8("次は市役所前です。");
        text += QString(400, QChar(u'あ')); // no pause at all
        const QString engineText = speechtext::forEngine(text, ReadingDictionary(), ReadingDictionary());
        const QStringList lines = engineText.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 4);
        for (const QString &line : lines)
            QVERIFY2(line.toUtf8().size() <= speechtext::kMaxLineBytes,
                qPrintable(QString::number(line.toUtf8().size())));
        QVERIFY(lines.first().endsWith(QString::fromUtf8("。")));
        QCOMPARE(lines.join(QString()), text);
    }

    void unihanReadingsForUnreadKanji()
    {
        // 埖 has Unihan's kun GOMI; 龘 none, so it stays.
        const QList<char32_t> unread { U'埖', U'龘' };
        QCOMPARE(speechtext::withUnihanReadings(QString::fromUtf8("埖前の龘"), unread),
            QString::fromUtf8("ごみ前の龘"));
        QCOMPARE(speechtext::withUnihanReadings(QString::fromUtf8("埖前"), {}), QString::fromUtf8("埖前"));
    }
};

QTEST_APPLESS_MAIN(TestSpeechSynthesis)
#include "tst_speechsynthesis.moc"
