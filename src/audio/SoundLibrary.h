#pragma once

#include "core/value/Continuation.h"

#include <QJsonArray>
#include <QString>
#include <cstdint>

// The sound player as a library of the program's own, loaded after
// start-up: the program itself maps neither SDL nor the decoders, and
// starts on a machine that lacks them.
class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;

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
};

namespace soundlibrary {

// The library's one exported function, extern "C": takes kInterfaceVersion
// and returns the library's single instance, or nullptr when the versions
// differ (a library of another build).
using Entry = SoundLibrary *(*)(int interfaceVersion);
constexpr const char *kEntryName = "michikaze_sound";
constexpr int kInterfaceVersion = 4;
// The format of mixSamples().
constexpr int kMixRate = 48000;
constexpr int kMixChannels = 2;
// The library's file name, beside the program or in its library folder.
constexpr const char *kFileName = "michikaze-sound.so";

} // namespace soundlibrary
