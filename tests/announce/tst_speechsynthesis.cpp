/*
 * Runs speech in its two stages, text to katakana through reader_ and katakana to samples through
 * synth_, with the real dictionary and voice data. Both are opened once in initTestCase() and
 * shared by the tests after it, which depend on that step. The sound is judged by length, peak and
 * first loud sample, with wide margins, not compared sample by sample.
 */
#include "SpeechRequirement.h"
#include "announce/speech/EspeakSynthesizer.h"
#include "announce/speech/KanaReader.h"
#include "announce/speech/MecabDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>

namespace {

// Widens each sample to int before taking its size, so -32768 counts as 32768, which a qint16
// cannot hold. No samples give 0.
int peakOf(const SpeechAudio &audio)
{
    int peak = 0;
    for (qint16 s : audio.samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// Takes one sample per tick of the rate: 11025 samples at 22050 Hz give 0.5. The cast keeps the
// fraction, and the rate must not be 0.
double secondsOf(const SpeechAudio &audio)
{
    return double(audio.samples.size()) / audio.sampleRate;
}

} // namespace

// Text to kana, kana to samples.
class TestSpeechSynthesis : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The synthesiser is initialised only once a dictionary has been opened.
        const bool available = reader_.open(mecabdic::candidates()) && synth_.initialize();
        MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(available);
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");
        // Kanji are read, and は as a particle sounds ワ.
        QTest::newRow("stop announcement")
            << QString::fromUtf8("次は市役所前です") << QString::fromUtf8("ツギワシヤクショマエデス");
        // Long vowels come as the pronunciation has them.
        QTest::newRow("thanks") << QString::fromUtf8("ご乗車ありがとうございます。")
                                << QString::fromUtf8("ゴジョーシャアリガトーゴザイマス。");
        // Unknown words keep their kana (as katakana), a kanji without any
        // reading stays marked, brackets are left out, pauses stay.
        QTest::newRow("unknown words") << QString::fromUtf8("龘のバス、「ぴよぴよ号」！")
                                       << QString::fromUtf8("[龘]ノバス、ピヨピヨゴー！");
        QTest::newRow("digits and Latin letters read")
            << QString::fromUtf8("12系統ABC") << QString::fromUtf8("ジューニケイトーエイビーシー");
        QTest::newRow("empty") << QString() << QString();
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QString, reading);
        QCOMPARE(reader_.reading(text), reading);
    }

    void refusesMissingOrForeignDictionary_data()
    {
        QTest::addColumn<QString>("content"); // written as sys.dic and dicrc; empty: no files
        QTest::newRow("no dictionary") << QString();
        QTest::newRow("not a dictionary") << QString("garbage");
    }
    void refusesMissingOrForeignDictionary()
    {
        QFETCH(QString, content);
        QTemporaryDir dir;
        if (!content.isEmpty()) {
            // The same bytes go under all five names, so open() meets files that are present and
            // must refuse them by their content.
            for (const char *name : { "sys.dic", "dicrc", "matrix.def", "char.bin", "unk.dic" }) {
                QFile file(dir.filePath(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(content.toUtf8());
            }
        }
        KanaReader reader;
        QVERIFY(!reader.open({ dir.path() }));
        QVERIFY(!reader.isOpen());
        // A reader that failed to open can still be asked: it answers with an empty reading.
        QCOMPARE(reader.reading(QString::fromUtf8("次")), QString());
    }

    void synthesisIsAudibleFromTheStart()
    {
        const SpeechAudio audio
            = synth_.synthesize(reader_.reading(QString::fromUtf8("次は市役所前です")), VoiceSettings());
        QVERIFY(audio.sampleRate > 0);
        QVERIFY2(
            secondsOf(audio) > 0.6 && secondsOf(audio) < 5.0, qPrintable(QString::number(secondsOf(audio))));
        QVERIFY2(peakOf(audio) > 4000, qPrintable(QString::number(peakOf(audio))));
        // The synthesiser's own leading silence is cut: speech starts within
        // the first 10 ms.
        const int firstLoud = int(std::find_if(audio.samples.begin(), audio.samples.end(), [](qint16 s) {
            return std::abs(int(s)) >= 256;
        }) - audio.samples.begin());
        // With no loud sample at all, find_if gives the end and firstLoud is the whole length,
        // which fails here too. At 22050 Hz the limit is 220 samples.
        QVERIFY2(firstLoud < audio.sampleRate / 100, qPrintable(QString::number(firstLoud)));
    }

    void voiceSettingsShapeTheSpeech()
    {
        const QString kana = QString::fromUtf8("ツギワシヤクショマエデス");
        VoiceSettings slow, fast, quiet, loud;
        slow.rate = 120;
        fast.rate = 350;
        quiet.volume = 40;
        loud.volume = 160;
        const SpeechAudio slowAudio = synth_.synthesize(kana, slow);
        const SpeechAudio fastAudio = synth_.synthesize(kana, fast);
        // Length stands in for pace: if the slow speech has 100000 samples, the fast one must stay
        // below 70000.
        QVERIFY2(fastAudio.samples.size() < slowAudio.samples.size() * 7 / 10,
            qPrintable(
                QStringLiteral("%1 vs %2").arg(fastAudio.samples.size()).arg(slowAudio.samples.size())));
        // The volumes differ fourfold, but the peaks need only differ more than twofold: a quiet
        // peak of 5000 asks for a loud one above 10000.
        const int quietPeak = peakOf(synth_.synthesize(kana, quiet));
        const int loudPeak = peakOf(synth_.synthesize(kana, loud));
        QVERIFY2(
            quietPeak * 2 < loudPeak, qPrintable(QStringLiteral("%1 vs %2").arg(quietPeak).arg(loudPeak)));
    }

    void cancelledSynthesisEndsEarly()
    {
        const QString kana
            = QString::fromUtf8("ゴジョーシャアリガトーゴザイマス。ツギワシヤクショマエデス。");
        const SpeechAudio whole = synth_.synthesize(kana, VoiceSettings());
        // The callback asks to stop whenever it is called. Samples made before its first call may
        // remain, so the result is held to under half the whole, not to none.
        const SpeechAudio cut = synth_.synthesize(kana, VoiceSettings(), [] { return true; });
        QVERIFY2(cut.samples.size() < whole.samples.size() / 2,
            qPrintable(QStringLiteral("%1 vs %2").arg(cut.samples.size()).arg(whole.samples.size())));
    }

    void nothingToSayGivesNoSamples() { QVERIFY(synth_.synthesize(QString(), VoiceSettings()).isEmpty()); }

private:
    KanaReader reader_;
    EspeakSynthesizer synth_;
};

QTEST_APPLESS_MAIN(TestSpeechSynthesis)
#include "tst_speechsynthesis.moc"
