#pragma once

#include "announce/speech/SpeechEngine.h"
#include "core/value/Continuation.h"

#include <QJsonArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// The sound player and the speech engine as one library of the program's own,
// loaded after start-up: the program itself maps neither SDL and its codecs
// nor espeak-ng and MeCab, and starts on a machine that lacks them.
class SoundSpeech {
public:
    virtual ~SoundSpeech() = default;

    // Opens the audio device, so that the first sound waits for nothing.
    // Called once, on the loading thread, before anything else.
    virtual void openDevice() = 0;

    // The sound player's two operations, as the control panel uses them.
    virtual void PlaySoundFile(
        const QString &strFile, const QString &strAlias, bool bWait, int nWait, Continuation then)
        = 0;
    virtual void CloseAllSounds() = 0;
    // Every call that reached the player's play step, in order.
    virtual QJsonArray soundCalls() const = 0;

    // The samples of a sound file as the mixer plays them (kMixRate,
    // 16-bit, kMixChannels interleaved), decoded here and now for a
    // recording's sound track; empty when the file cannot be played.
    virtual QByteArray mixSamples(const QString &file) = 0;

    // Hands every buffer of the finished mix to `hook` on the audio thread,
    // before the device plays it (nullptr: no more); for benchmarks.
    using MixHook = void (*)(void *context, std::uint8_t *stream, int length);
    virtual void observeMix(MixHook hook, void *context) = 0;

    // A new Japanese speech engine, not yet created.
    virtual std::unique_ptr<SpeechEngine> createSpeechEngine() = 0;
};

namespace soundspeech {

// The library's one exported function, extern "C": takes kInterfaceVersion
// and returns the library's single instance, or nullptr when the versions
// differ (a library of another build).
using Entry = SoundSpeech *(*)(int interfaceVersion);
constexpr const char *kEntryName = "michikaze_sound_speech";
constexpr int kInterfaceVersion = 3;
// The format of mixSamples().
constexpr int kMixRate = 48000;
constexpr int kMixChannels = 2;
// The library's file name, beside the program or in its library folder.
constexpr const char *kFileName = "michikaze-sound-speech.so";

} // namespace soundspeech
