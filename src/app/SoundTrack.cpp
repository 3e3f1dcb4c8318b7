#include "app/SoundTrack.h"

#include "announce/TapeController.h"
#include "audio/SoundLibrary.h"
#include "audio/SoundSpeechLoader.h"
#include "core/clock/ProgramClock.h"
#include "core/files/FileExists.h"
#include "core/files/WaveFile.h"

#include <QJsonObject>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int kRate = soundlibrary::kMixRate;
constexpr int kChannels = soundlibrary::kMixChannels;

qint64 frameAt(qint64 ms)
{
    // 48 frames for each millisecond at 48000 Hz.
    return ms * kRate / 1000;
}

// Adds `frames` stereo frames from `take(i, channel)` at `start`, up to `end`.
template <typename Take>
void addInto(std::vector<qint32> &mix, qint64 start, qint64 end, qint64 frames, Take take)
{
    const qint64 total = qint64(mix.size()) / kChannels;
    // The sound stops at the earliest of its cut-off, the end of the mix and its own last frame.
    end = std::min({ end, total, start + frames });
    // A sound that began before the recording has a negative start and loses its head: with start
    // -480, frame 0 of the mix takes frame 480 of the sound.
    for (qint64 f = std::max<qint64>(start, 0); f < end; ++f)
        for (int c = 0; c < kChannels; ++c)
            mix[size_t(f * kChannels + c)] += take(f - start, c);
}

} // namespace

SoundTrack::SoundTrack(SoundSpeechLoader &audio, const TapeController &tape, qint64 startMs)
    : audio_(audio)
    , tape_(tape)
    , startMs_(startMs)
{
}

const QByteArray &SoundTrack::samplesOf(const QString &file)
{
    // An empty result is kept too, so a file that failed, or was asked for while no library was
    // there, is not tried again.
    auto found = decoded_.find(file);
    if (found == decoded_.end())
        found = decoded_.insert(file, audio_.library() ? audio_.library()->mixSamples(file) : QByteArray());
    // The reference points into the hash, and a later insertion may move it: use it before calling
    // samplesOf() again.
    return *found;
}

void SoundTrack::cutChannel(const QString &file, const QString &alias)
{
    // As the player: a file that is there stops what its channel plays, even
    // when it then turns out unplayable; a missing or empty name does not.
    if (FileExists(file))
        cuts_.push_back({ alias, ProgramClock::instance().nowMs(), int(calls_.size()) });
}

void SoundTrack::PlaySoundFile(
    const QString &file, const QString &alias, bool wait, int waitMs, Continuation then)
{
    cutChannel(file, alias);
    const QByteArray &samples = samplesOf(file);
    // As the player: a file it cannot play is neither heard nor waited for.
    if (samples.isEmpty()) {
        if (then)
            then();
        return;
    }
    calls_.append(QJsonObject { { "channel", alias }, { "file", file }, { "wait", wait },
        { "atMs", ProgramClock::instance().nowMs() } });
    if (!wait) {
        if (then)
            then();
        return;
    }
    const qint64 lengthMs = qint64(samples.size()) / (kChannels * 2) * 1000 / kRate;
    ProgramClock::singleShot(int(lengthMs) + std::max(waitMs, 0), this, [then = std::move(then)]() {
        if (then)
            then();
    });
}

void SoundTrack::note(const QString &file, const QString &alias)
{
    cutChannel(file, alias);
    if (!FileExists(file))
        return;
    // Decoded when mixed: noting must not hold up the sound it notes.
    calls_.append(QJsonObject { { "channel", alias }, { "file", file }, { "wait", false },
        { "atMs", ProgramClock::instance().nowMs() } });
}

void SoundTrack::CloseAllSounds()
{
    closedAtMs_.append(ProgramClock::instance().nowMs());
}

QByteArray SoundTrack::mixWave(int frames, int fps)
{
    return wavefile::fromSamples(mixSamples(frames, fps), kRate, kChannels);
}

QByteArray SoundTrack::mixSamples(int frames, int fps)
{
    std::vector<qint32> mix(size_t(qint64(frames) * kRate / fps * kChannels), 0);
    const qint64 never = std::numeric_limits<qint64>::max();
    // A sound lasts until its channel is asked to play another file or
    // everything closes.
    for (int i = 0; i < calls_.size(); ++i) {
        const QJsonObject call = calls_.at(i).toObject();
        const qint64 at = call["atMs"].toInteger();
        qint64 endMs = never;
        for (const Cut &cut : cuts_)
            if (cut.callsBefore > i
                && cut.channel.compare(call["channel"].toString(), Qt::CaseInsensitive) == 0) {
                endMs = cut.atMs;
                break;
            }
        for (qint64 closed : closedAtMs_)
            if (closed >= at)
                endMs = std::min(endMs, closed);
        const QByteArray &bytes = samplesOf(call["file"].toString());
        const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
        addInto(mix, frameAt(at - startMs_), endMs == never ? never : frameAt(endMs - startMs_),
            bytes.size() / (kChannels * 2),
            [samples](qint64 f, int c) { return qint32(samples[f * kChannels + c]); });
    }
    // An announcement lasts until the next begins.
    const QJsonArray spoken = tape_.spoken();
    for (int i = 0; i < spoken.size(); ++i) {
        const QJsonObject item = spoken.at(i).toObject();
        // Spoken before the recording started: not in its sound track.
        if (!item.contains("atMs") || item["atMs"].toInteger() < startMs_)
            continue;
        const qint64 at = item["atMs"].toInteger();
        const qint64 endMs = i + 1 < spoken.size() ? spoken.at(i + 1).toObject()["atMs"].toInteger() : never;
        const SpeechAudio speech = tape_.renderSpeech(item["text"].toString());
        if (speech.isEmpty())
            continue;
        // Mono at the synthesiser's rate: to both channels at the mix's, linearly.
        const double step = double(speech.sampleRate) / kRate;
        const qint64 frames = qint64(double(speech.samples.size() - 1) / step);
        addInto(mix, frameAt(at - startMs_), endMs == never ? never : frameAt(endMs - startMs_), frames,
            [&speech, step](qint64 f, int) {
                const double x = double(f) * step;
                const int k = int(x);
                const double t = x - k;
                return qint32(speech.samples[k] * (1 - t) + speech.samples[k + 1] * t);
            });
    }

    QByteArray samples;
    samples.reserve(int(mix.size() * 2));
    for (qint32 sample : mix)
        wavefile::putLe16(samples, quint16(qint16(std::clamp<qint32>(sample, -32768, 32767))));
    return samples;
}
