#include "announce/speech/EspeakSynthesizer.h"

#include <QDir>
#include <algorithm>
#include <cstdlib>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <iterator>

namespace {

const char *const kVoice = "ja";
// A sample above this (of 32767) counts as speech, below as silence.
constexpr int kSilenceLevel = 256;
// Kept before the first loud sample, so the onset of a consonant is whole.
constexpr int kLeadInMs = 5;

struct Collector {
    QVector<qint16> *samples;
    const std::function<bool()> *cancelled;
};

int collect(short *wav, int count, espeak_EVENT *events)
{
    // The synthesis's user data rides on every event of the list.
    const auto *collector = static_cast<const Collector *>(events ? events->user_data : nullptr);
    if (!collector)
        return 0;
    if (wav && count > 0)
        std::copy(wav, wav + count, std::back_inserter(*collector->samples));
    return (*collector->cancelled && (*collector->cancelled)()) ? 1 : 0;
}

void trimLeadingSilence(QVector<qint16> &samples, int sampleRate)
{
    int first = 0;
    while (first < samples.size() && std::abs(int(samples[first])) < kSilenceLevel)
        ++first;
    const int keep = std::max(0, first - sampleRate * kLeadInMs / 1000);
    samples.remove(0, keep);
}

} // namespace

// espeak-ng is loaded once for the whole process and never terminated:
// espeak_ng_Terminate of version 1.51 deadlocks in its queue thread when the
// library has been initialised again, and the program ends right after
// releasing speech anyway.
namespace {

struct Library {
    bool loaded = false;
    QString dataPath;
    int sampleRate = 0;
};

Library &library()
{
    static Library lib;
    return lib;
}

bool loadLibrary(const QString &dataPath)
{
    Library &lib = library();
    if (lib.loaded)
        return lib.dataPath == dataPath;
    const QByteArray path = dataPath.toLocal8Bit();
    espeak_ng_InitializePath(dataPath.isEmpty() ? nullptr : path.constData());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK || espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK)
        return false;
    lib.loaded = true;
    lib.dataPath = dataPath;
    lib.sampleRate = espeak_ng_GetSampleRate();
    espeak_SetSynthCallback(collect);
    return true;
}

} // namespace

bool EspeakSynthesizer::hasJapaneseVoice(const QString &dataPath)
{
    QString folder = dataPath;
    if (folder.isEmpty()) {
        espeak_ng_InitializePath(nullptr);
        const char *defaultPath = nullptr;
        espeak_Info(&defaultPath);
        folder = QString::fromLocal8Bit(defaultPath ? defaultPath : "");
    }
    const QDir data(folder);
    return data.exists(QStringLiteral("phontab")) && data.exists(QStringLiteral("ja_dict"))
        && data.exists(QStringLiteral("lang/jpx/ja"));
}

EspeakSynthesizer::~EspeakSynthesizer()
{
    terminate();
}

bool EspeakSynthesizer::initialize(const QString &dataPath)
{
    if (initialized_)
        return true;
    if (!loadLibrary(dataPath) || espeak_ng_SetVoiceByName(kVoice) != ENS_OK)
        return false;
    sampleRate_ = library().sampleRate;
    initialized_ = sampleRate_ > 0;
    return initialized_;
}

void EspeakSynthesizer::terminate()
{
    initialized_ = false;
}

SpeechAudio EspeakSynthesizer::synthesize(
    const QString &kana, const VoiceSettings &voice, const std::function<bool()> &cancelled)
{
    SpeechAudio audio;
    if (!initialized_ || kana.isEmpty())
        return audio;
    espeak_ng_SetParameter(espeakRATE, voice.rate, 0);
    espeak_ng_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_ng_SetParameter(espeakVOLUME, voice.volume, 0);
    const QByteArray utf8 = kana.toUtf8();
    Collector collector { &audio.samples, &cancelled };
    espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
        nullptr, &collector);
    audio.sampleRate = sampleRate_;
    trimLeadingSilence(audio.samples, sampleRate_);
    return audio;
}
