#include "sound/MixChunk.h"

#include "sound/Mixer.h"

#include <QtGlobal>
#include <SDL2/SDL_stdinc.h>
#include <algorithm>
#include <climits>
#include <vector>

namespace mixchunk {
namespace {

constexpr int kOutFrame = int(sizeof(Sint16)) * mixer::kOutputChannels;
// Put into the stream a piece at a time, and taken out after each, so that
// SDL's work buffers stay this small whatever the sound's length: converting
// a whole sound at once (SDL_AudioCVT) needs up to 24 times its size, and
// touches most of it, when speech is doubled to stereo and resampled.
constexpr int kPieceFrames = 4096;
// 2.26's stream may hold back the end of what is put (20-odd milliseconds
// of a sound put whole) even when flushed: silence after the sound brings all
// of it out, and the output is cut back to the sound's own length.
constexpr int kTailMs = 100;

// `frames` of silence in `format`.
std::vector<Uint8> silence(SDL_AudioFormat format, int channels, int frames)
{
    const int sampleBytes = int(SDL_AUDIO_BITSIZE(format) / 8);
    std::vector<Uint8> out(std::size_t(frames * channels * sampleBytes), 0);
    if (format == AUDIO_U8)
        std::fill(out.begin(), out.end(), Uint8(0x80));
    // Unsigned 16-bit silence is 0x8000: its high byte last or first.
    if (format == AUDIO_U16LSB || format == AUDIO_U16MSB) {
        for (std::size_t i = format == AUDIO_U16LSB ? 1 : 0; i < out.size(); i += 2)
            out[i] = 0x80;
    }
    return out;
}

// Takes what the stream has ready into `out`, up to `capacity` bytes.
void drain(SDL_AudioStream *stream, Uint8 *out, int capacity, int *used)
{
    while (*used < capacity) {
        const int ready = SDL_AudioStreamAvailable(stream);
        if (ready <= 0)
            return;
        const int got = SDL_AudioStreamGet(stream, out + *used, std::min(ready, capacity - *used));
        if (got <= 0)
            return;
        *used += got;
    }
}

} // namespace

MixChunk *fromSamples(const void *data, int bytes, SDL_AudioFormat format, int channels, int rate)
{
    static_assert(mixer::kSampleFormat == AUDIO_S16SYS, "frames of 16-bit samples");
    if (!data || bytes <= 0 || channels <= 0 || channels > 255 || rate <= 0 || SDL_AUDIO_BITSIZE(format) < 8)
        return nullptr;
    const int inFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const qint64 frames = bytes / inFrame;
    const qint64 outFrames = frames * mixer::kSampleRate / rate;
    if (outFrames <= 0 || outFrames * kOutFrame > qint64(INT_MAX))
        return nullptr;
    const int capacity = int(outFrames * kOutFrame);
    SDL_AudioStream *stream = SDL_NewAudioStream(
        format, Uint8(channels), rate, mixer::kSampleFormat, mixer::kOutputChannels, mixer::kSampleRate);
    if (!stream)
        return nullptr;
    auto *out = static_cast<Uint8 *>(SDL_malloc(std::size_t(capacity)));
    int used = 0;
    bool ok = out != nullptr;
    const auto *in = static_cast<const Uint8 *>(data);
    for (qint64 first = 0; ok && first < frames; first += kPieceFrames) {
        const qint64 count = std::min<qint64>(kPieceFrames, frames - first);
        ok = SDL_AudioStreamPut(stream, in + first * inFrame, int(count * inFrame)) == 0;
        if (ok)
            drain(stream, out, capacity, &used);
    }
    if (ok) {
        const std::vector<Uint8> tail = silence(format, channels, std::max(1, rate * kTailMs / 1000));
        ok = SDL_AudioStreamPut(stream, tail.data(), int(tail.size())) == 0
            && SDL_AudioStreamFlush(stream) == 0;
        if (ok)
            drain(stream, out, capacity, &used);
    }
    SDL_FreeAudioStream(stream);
    if (!ok || used < kOutFrame) {
        SDL_free(out);
        return nullptr;
    }
    auto *chunk = new MixChunk;
    chunk->abuf = out;
    chunk->alen = Uint32(used - used % kOutFrame);
    return chunk;
}

void dispose(MixChunk *chunk)
{
    if (!chunk)
        return;
    SDL_free(chunk->abuf);
    delete chunk;
}

} // namespace mixchunk
