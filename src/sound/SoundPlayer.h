#pragma once

#include "core/value/Continuation.h"
#include "sound/Mixer.h"
#include "sound/SoundFileType.h"

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <functional>

// The sound module mdlSndAPI: four named channels "S1".."S4". A new sound on
// a channel replaces the one it plays, sounds on different channels overlap.
// Nothing here blocks: a synchronous sound hands its continuation over and
// the event loop keeps running until the sound has ended.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    static SoundPlayer &instance();

    // Plays `strFile` on channel `strAlias` from its beginning. An empty name
    // or a missing file does nothing at all; otherwise the channel's sound
    // stops first, even when the new file turns out unplayable. `then` runs
    // at once when `bWait` is false or nothing plays; when `bWait` is true it
    // runs after the sound has ended (or was cut off), `nWait` ms later.
    void PlaySoundFile(
        const QString &strFile, const QString &strAlias, bool bWait, int nWait, Continuation then = {});
    // Closes "S1".."S4": their sounds stop and whatever waits for them goes on.
    void CloseAllSounds();

    // Every call that reached its play step, in order, whether or not a device
    // plays it: {"channel": alias, "file": strFile as given, "wait": bWait}.
    QJsonArray calls() const { return calls_; }

    // The mixer channel of "S1".."S4" (letter case ignored), or -1.
    static int channelOf(const QString &alias);

private:
    struct Waiter {
        Continuation then;
        int delayMs = 0;
    };
    struct Channel {
        // Bumped by every close: decodes and plays of an older sound are ignored.
        quint64 serial = 0;
        quint64 playId = 0;
        MixChunk *chunk = nullptr;
        Waiter waiter;
    };

    SoundPlayer();

    void closeChannel(int index);
    void startDecode(int index, const QString &path, SoundFileType type);
    void decoded(int index, quint64 serial, MixChunk *chunk);
    void onFinished(int channel, quint64 playId);
    void onMixerClosing();
    // Lets the waiting continuation go on after its delay, never from inside
    // the caller's own call stack.
    void release(Waiter waiter);

    std::array<Channel, mixer::kSoundChannels> channels_;
    // The serial each channel's newest decode must match; read by workers to
    // skip work that has been overtaken.
    std::array<std::atomic<quint64>, mixer::kSoundChannels> latestSerial_ {};
    QThreadPool decoders_;
    QJsonArray calls_;
};
