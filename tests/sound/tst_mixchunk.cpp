#include "sound/MixChunk.h"
#include "sound/Mixer.h"

#include <QTest>
#include <SDL2/SDL.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A rising tone with noise, reaching full scale both ways, so that the
// resampler's filter and its clipping are both exercised; `channels`
// interleaved, the second a little quieter than the first.
QByteArray signal(int rate, int frames, SDL_AudioFormat format, int channels)
{
    std::vector<double> values;
    quint32 noise = 12345;
    for (int i = 0; i < frames; ++i) {
        noise = noise * 1103515245u + 12345u;
        const double t = double(i) / rate;
        const double tone = std::sin(2 * M_PI * (200 + 800 * t) * t) * 36000;
        const double value = std::clamp(tone + double(int(noise >> 16) % 2000 - 1000), -32768.0, 32767.0);
        for (int c = 0; c < channels; ++c)
            values.push_back(value * (1.0 - 0.1 * c));
    }
    QByteArray out;
    for (double value : values) {
        if (format == AUDIO_F32SYS) {
            const float f = float(value / 32768.0);
            out.append(reinterpret_cast<const char *>(&f), sizeof f);
        } else {
            const qint16 s = qint16(value);
            out.append(reinterpret_cast<const char *>(&s), sizeof s);
        }
    }
    return out;
}

// What SDL makes of the whole sound converted at once into the mix format.
QByteArray sdlConversion(const QByteArray &samples, SDL_AudioFormat format, int channels, int rate)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), rate, mixer::kSampleFormat, mixer::kOutputChannels,
            mixer::kSampleRate)
        < 0)
        return QByteArray();
    cvt.len = int(samples.size());
    QByteArray buffer(cvt.len * cvt.len_mult, '\0');
    cvt.buf = reinterpret_cast<Uint8 *>(buffer.data());
    std::memcpy(cvt.buf, samples.constData(), size_t(cvt.len));
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        return QByteArray();
    buffer.truncate(cvt.needed ? cvt.len_cvt : cvt.len);
    return buffer;
}

} // namespace

// Sounds and speech converted into the mix format are byte for byte what
// SDL makes of them, however the conversion saves memory.
class TestMixChunk : public QObject {
    Q_OBJECT
private slots:
    void sameBytesAsSdl_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("frames");
        QTest::addColumn<SDL_AudioFormat>("format");
        QTest::addColumn<int>("channels");
        // Mono speech at 22 kHz, and wave files recorded like it.
        QTest::newRow("22 kHz mono") << 22050 << 22050 * 3 << SDL_AudioFormat(AUDIO_S16SYS) << 1;
        QTest::newRow("an odd count") << 22050 << 4001 << SDL_AudioFormat(AUDIO_S16SYS) << 1;
        QTest::newRow("one sample") << 22050 << 1 << SDL_AudioFormat(AUDIO_S16SYS) << 1;
        // Nothing to resample: the channel is only copied.
        QTest::newRow("mono at the mix rate") << 48000 << 9600 << SDL_AudioFormat(AUDIO_S16SYS) << 1;
        QTest::newRow("up from 16 kHz") << 16000 << 16000 << SDL_AudioFormat(AUDIO_S16SYS) << 1;
        // Other layouts go through SDL as they are: CD stereo, rendered MIDI.
        QTest::newRow("44.1 kHz stereo") << 44100 << 44100 << SDL_AudioFormat(AUDIO_S16SYS) << 2;
        QTest::newRow("float stereo") << 48000 << 48000 << SDL_AudioFormat(AUDIO_F32SYS) << 2;
    }
    void sameBytesAsSdl()
    {
        QFETCH(int, rate);
        QFETCH(int, frames);
        QFETCH(SDL_AudioFormat, format);
        QFETCH(int, channels);
        const QByteArray samples = signal(rate, frames, format, channels);
        const QByteArray expected = sdlConversion(samples, format, channels, rate);
        QVERIFY(!expected.isEmpty());
        MixChunk *chunk
            = mixchunk::fromSamples(samples.constData(), int(samples.size()), format, channels, rate);
        QVERIFY(chunk);
        const QByteArray actual(reinterpret_cast<const char *>(chunk->abuf), int(chunk->alen));
        mixchunk::dispose(chunk);
        QCOMPARE(actual.size(), expected.size());
        QVERIFY(actual == expected);
    }

    void nothingToConvert()
    {
        const QByteArray samples = signal(22050, 100, AUDIO_S16SYS, 1);
        QVERIFY(!mixchunk::fromSamples(nullptr, 200, AUDIO_S16SYS, 1, 22050));
        QVERIFY(!mixchunk::fromSamples(samples.constData(), 0, AUDIO_S16SYS, 1, 22050));
        QVERIFY(!mixchunk::fromSamples(samples.constData(), int(samples.size()), AUDIO_S16SYS, 1, 0));
        QVERIFY(!mixchunk::fromSamples(samples.constData(), int(samples.size()), AUDIO_S16SYS, 0, 22050));
    }
};

QTEST_APPLESS_MAIN(TestMixChunk)
#include "tst_mixchunk.moc"
