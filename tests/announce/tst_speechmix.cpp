#include "sound/SpeechMix.h"

#include <QTest>
#include <SDL2/SDL.h>
#include <cmath>
#include <cstring>

namespace {

// A rising tone with noise, reaching full scale both ways, so that the
// resampler's filter and its clipping are both exercised.
SpeechAudio signal(int rate, int count)
{
    SpeechAudio audio;
    audio.sampleRate = rate;
    audio.samples.resize(count);
    quint32 noise = 12345;
    for (int i = 0; i < count; ++i) {
        noise = noise * 1103515245u + 12345u;
        const double t = double(i) / rate;
        const double tone = std::sin(2 * M_PI * (200 + 800 * t) * t) * 36000;
        const double value = tone + double(int(noise >> 16) % 2000 - 1000);
        audio.samples[i] = qint16(std::clamp(value, -32768.0, 32767.0));
    }
    return audio;
}

// What SDL makes of the whole item converted at once.
QByteArray sdlConversion(const SpeechAudio &audio, int rate, SDL_AudioFormat format, int channels)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, audio.sampleRate, format, Uint8(channels), rate) < 0)
        return QByteArray();
    cvt.len = int(audio.samples.size() * int(sizeof(qint16)));
    QByteArray buffer(cvt.len * cvt.len_mult, '\0');
    cvt.buf = reinterpret_cast<Uint8 *>(buffer.data());
    std::memcpy(cvt.buf, audio.samples.constData(), size_t(cvt.len));
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        return QByteArray();
    buffer.truncate(cvt.needed ? cvt.len_cvt : cvt.len);
    return buffer;
}

} // namespace

// Speech converted into the mixer's format is byte for byte what SDL makes
// of it, however the conversion saves memory.
class TestSpeechMix : public QObject {
    Q_OBJECT
private slots:
    void sameBytesAsSdl_data()
    {
        QTest::addColumn<int>("sourceRate");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rate");
        QTest::addColumn<SDL_AudioFormat>("format");
        QTest::addColumn<int>("channels");
        // espeak-ng's voice into the mix.
        QTest::newRow("22 kHz into 48 kHz stereo")
            << 22050 << 22050 * 3 << 48000 << SDL_AudioFormat(AUDIO_S16SYS) << 2;
        QTest::newRow("an odd count") << 22050 << 4001 << 48000 << SDL_AudioFormat(AUDIO_S16SYS) << 2;
        QTest::newRow("one sample") << 22050 << 1 << 48000 << SDL_AudioFormat(AUDIO_S16SYS) << 2;
        // Nothing to resample: the channel is only copied.
        QTest::newRow("same rate") << 48000 << 9600 << 48000 << SDL_AudioFormat(AUDIO_S16SYS) << 2;
        QTest::newRow("down to 16 kHz") << 22050 << 22050 << 16000 << SDL_AudioFormat(AUDIO_S16SYS) << 2;
        // Other layouts go through SDL as they are.
        QTest::newRow("mono") << 22050 << 22050 << 48000 << SDL_AudioFormat(AUDIO_S16SYS) << 1;
        QTest::newRow("four channels") << 22050 << 22050 << 48000 << SDL_AudioFormat(AUDIO_S16SYS) << 4;
        QTest::newRow("float stereo") << 22050 << 22050 << 48000 << SDL_AudioFormat(AUDIO_F32SYS) << 2;
    }
    void sameBytesAsSdl()
    {
        QFETCH(int, sourceRate);
        QFETCH(int, count);
        QFETCH(int, rate);
        QFETCH(SDL_AudioFormat, format);
        QFETCH(int, channels);
        const SpeechAudio audio = signal(sourceRate, count);
        const QByteArray expected = sdlConversion(audio, rate, format, channels);
        QVERIFY(!expected.isEmpty());
        const speechmix::Converted converted = speechmix::convert(audio, rate, format, channels);
        QVERIFY(converted.bytes);
        const QByteArray actual(reinterpret_cast<const char *>(converted.bytes), converted.length);
        SDL_free(converted.bytes);
        QCOMPARE(actual.size(), expected.size());
        QVERIFY(actual == expected);
    }

    void nothingToConvert()
    {
        QVERIFY(!speechmix::convert(SpeechAudio(), 48000, AUDIO_S16SYS, 2).bytes);
        SpeechAudio noRate = signal(22050, 100);
        noRate.sampleRate = 0;
        QVERIFY(!speechmix::convert(noRate, 48000, AUDIO_S16SYS, 2).bytes);
    }
};

QTEST_APPLESS_MAIN(TestSpeechMix)
#include "tst_speechmix.moc"
