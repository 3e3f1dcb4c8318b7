#include "sound/SoundPlayer.h"

#include "core/files/FileExists.h"
#include "core/files/SafeFile.h"
#include "sound/MixChunk.h"
#include "sound/MixerEvents.h"
#include "sound/SoundDecoder.h"

#include <QJsonObject>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Long sounds (MIDI above all) take a while to decode; two workers keep a
// short key sound from waiting behind one.
constexpr int kDecodeThreads = 2;

void runNow(const Continuation &then)
{
    if (then)
        then();
}

// A decoded sound on its way from a worker to the player.
struct DecodedChunk {
    MixChunk *chunk = nullptr;

    DecodedChunk() = default;
    DecodedChunk(const DecodedChunk &) = delete;
    DecodedChunk &operator=(const DecodedChunk &) = delete;
    ~DecodedChunk() { mixchunk::dispose(chunk); }
    MixChunk *take() { return std::exchange(chunk, nullptr); }
};

} // namespace

SoundPlayer &SoundPlayer::instance()
{
    // Never destroyed: it must outlive every queued event and worker, and the
    // program ends without tearing anything down.
    static SoundPlayer *player = new SoundPlayer;
    return *player;
}

SoundPlayer::SoundPlayer()
{
    decoders_.setMaxThreadCount(kDecodeThreads);
    connect(mixer::events(), &MixerEvents::finished, this, &SoundPlayer::onFinished);
    connect(mixer::events(), &MixerEvents::aboutToClose, this, &SoundPlayer::onMixerClosing,
        Qt::DirectConnection);
}

int SoundPlayer::channelOf(const QString &alias)
{
    for (int i = 0; i < mixer::kSoundChannels; ++i) {
        if (alias.compare(QStringLiteral("S%1").arg(i + 1), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void SoundPlayer::PlaySoundFile(
    const QString &strFile, const QString &strAlias, bool bWait, int nWait, Continuation then)
{
    // A missing or empty name leaves the channel alone: a key without a
    // sound must not cut off the route-setting sound still playing there.
    if (!FileExists(strFile)) {
        runNow(then);
        return;
    }
    const int index = channelOf(strAlias);
    if (index < 0) {
        runNow(then);
        return;
    }
    closeChannel(index);

    const SoundFileType type = soundfiletype::fromPath(strFile);
    const safefile::OpenResult file = safefile::openFile(strFile, sounddecoder::kMaxSoundBytes);
    if (type == SoundFileType::None || !file.problem.ok()
        || !soundfiletype::contentFits(type, file.file->read(soundfiletype::kHeadLength))) {
        runNow(then);
        return;
    }

    calls_.append(QJsonObject { { "channel", strAlias }, { "file", strFile }, { "wait", bWait } });
    if (!mixer::open()) {
        // No device at all: nothing opens, so nothing is waited for either.
        runNow(then);
        return;
    }
    startDecode(index, strFile, type);
    if (bWait)
        channels_[std::size_t(index)].waiter = Waiter { std::move(then), std::max(nWait, 0) };
    else
        runNow(then);
}

void SoundPlayer::CloseAllSounds()
{
    for (int i = 0; i < mixer::kSoundChannels; ++i)
        closeChannel(i);
}

void SoundPlayer::closeChannel(int index)
{
    Channel &channel = channels_[std::size_t(index)];
    ++channel.serial;
    latestSerial_[std::size_t(index)].store(channel.serial);
    if (channel.chunk) {
        mixer::halt(index);
        mixchunk::dispose(channel.chunk);
        channel.chunk = nullptr;
    }
    channel.playId = 0;
    // A cut-off sound ends its wait like one played out: what follows it
    // must not be lost.
    release(std::exchange(channel.waiter, Waiter {}));
}

void SoundPlayer::startDecode(int index, const QString &path, SoundFileType type)
{
    const quint64 serial = channels_[std::size_t(index)].serial;
    decoders_.start([this, index, serial, path, type] {
        auto decoded = std::make_shared<DecodedChunk>();
        if (latestSerial_[std::size_t(index)].load() == serial)
            decoded->chunk = sounddecoder::decode(path, type);
        // The queued call owns the chunk until it runs: a call dropped
        // unrun (the player or the event loop gone first) frees it.
        QMetaObject::invokeMethod(
            this, [this, index, serial, decoded] { this->decoded(index, serial, decoded->take()); },
            Qt::QueuedConnection);
    });
}

void SoundPlayer::decoded(int index, quint64 serial, MixChunk *chunk)
{
    Channel &channel = channels_[std::size_t(index)];
    if (serial != channel.serial) {
        mixchunk::dispose(chunk);
        return;
    }
    if (!chunk) {
        // The file could not be opened after all: no play, so no pause.
        Waiter waiter = std::exchange(channel.waiter, Waiter {});
        waiter.delayMs = 0;
        release(std::move(waiter));
        return;
    }
    channel.chunk = chunk;
    channel.playId = mixer::play(index, chunk);
    if (channel.playId == 0) {
        release(std::exchange(channel.waiter, Waiter {}));
    }
}

void SoundPlayer::onFinished(int index, quint64 playId)
{
    if (index < 0 || index >= mixer::kSoundChannels)
        return;
    Channel &channel = channels_[std::size_t(index)];
    if (playId == 0 || playId != channel.playId)
        return;
    channel.playId = 0;
    mixchunk::dispose(channel.chunk);
    channel.chunk = nullptr;
    release(std::exchange(channel.waiter, Waiter {}));
}

void SoundPlayer::onMixerClosing()
{
    // Decodes still running finish on their own; closing made them stale.
    CloseAllSounds();
}

void SoundPlayer::release(Waiter waiter)
{
    if (waiter.then)
        QTimer::singleShot(waiter.delayMs, Qt::PreciseTimer, this, std::move(waiter.then));
}
