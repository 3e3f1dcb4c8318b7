#include "sound/MixChunk.h"

#include "sound/Mixer.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <climits>
#include <cstring>

namespace mixchunk {
namespace {

constexpr int kOutFrame = int(sizeof(Sint16)) * mixer::kOutputChannels;
// Mono frames turned into stereo at a time: a whole number of SDL's vector
// blocks, so that every sample takes the same road through SDL's
// converters as in one conversion of the whole sound.
constexpr int kBlockFrames = 4096;

// Converts `length` bytes of `from` in `buffer` (of `capacity` bytes) to
// `to` at `toRate`; the new length, -1 when SDL cannot.
int convertInPlace(Uint8 *buffer, int length, size_t capacity, SDL_AudioFormat from, int fromChannels,
    int fromRate, SDL_AudioFormat to, int toChannels, int toRate)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from, Uint8(fromChannels), fromRate, to, Uint8(toChannels), toRate) < 0
        || size_t(length) * size_t(cvt.len_mult) > capacity)
        return -1;
    cvt.buf = buffer;
    cvt.len = length;
    if (!cvt.needed)
        return length;
    return SDL_ConvertAudio(&cvt) < 0 ? -1 : cvt.len_cvt;
}

// The buffer a conversion of `length` bytes needs, -1 when SDL cannot.
long long capacityFor(int length, SDL_AudioFormat from, int fromChannels, int fromRate, SDL_AudioFormat to,
    int toChannels, int toRate)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from, Uint8(fromChannels), fromRate, to, Uint8(toChannels), toRate) < 0)
        return -1;
    return (long long)length * cvt.len_mult;
}

// 16-bit stereo from the resampled floats, block by block over the same
// bytes: a float of one channel takes the room of a frame of two 16-bit
// samples.
bool floatMonoToStereo(Uint8 *buffer, int frames)
{
    constexpr int kFloatBytes = int(sizeof(float));
    const int rate = mixer::kSampleRate;
    const long long blockCapacity
        = capacityFor(kBlockFrames * kFloatBytes, AUDIO_F32SYS, 1, rate, mixer::kSampleFormat, 2, rate);
    Uint8 *block = blockCapacity > 0 ? static_cast<Uint8 *>(SDL_malloc(size_t(blockCapacity))) : nullptr;
    if (!block)
        return false;
    bool ok = true;
    for (int first = 0; ok && first < frames; first += kBlockFrames) {
        const int length = std::min(kBlockFrames, frames - first) * kFloatBytes;
        Uint8 *const at = buffer + size_t(first) * kFloatBytes;
        std::memcpy(block, at, size_t(length));
        ok = convertInPlace(
                 block, length, size_t(blockCapacity), AUDIO_F32SYS, 1, rate, mixer::kSampleFormat, 2, rate)
            == length;
        if (ok)
            std::memcpy(at, block, size_t(length));
    }
    SDL_free(block);
    return ok;
}

// Cuts `buffer` down to `length`; keeps it as it is when that fails.
Uint8 *shrunk(Uint8 *buffer, int length)
{
    auto *resized = static_cast<Uint8 *>(SDL_realloc(buffer, size_t(std::max(length, 1))));
    return resized ? resized : buffer;
}

} // namespace

// SDL converts a whole sound through floats in one buffer, for 22 kHz mono
// (speech, most key sounds) into 48 kHz stereo 24 times the size of the
// sound, of which half is written, and that buffer would live as long as
// the sound plays. Mono 16-bit is resampled as its one channel first and
// made stereo after, in the room the floats took: SDL makes stereo of mono
// by copying each sample into both channels, so the bytes are the same with
// half the pages touched. Either way the buffer is cut down to the result.
MixChunk *fromSamples(const void *data, int bytes, SDL_AudioFormat format, int channels, int rate)
{
    static_assert(mixer::kSampleFormat == AUDIO_S16SYS && mixer::kOutputChannels == 2, "16-bit stereo");
    if (!data || bytes <= 0 || channels <= 0 || channels > 255 || rate <= 0 || SDL_AUDIO_BITSIZE(format) < 8)
        return nullptr;
    const int inFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const int length = bytes - bytes % inFrame;
    const bool viaMono = format == AUDIO_S16SYS && channels == 1;
    const SDL_AudioFormat first = viaMono ? AUDIO_F32SYS : mixer::kSampleFormat;
    const int firstChannels = viaMono ? 1 : mixer::kOutputChannels;
    const long long capacity
        = capacityFor(length, format, channels, rate, first, firstChannels, mixer::kSampleRate);
    if (length <= 0 || capacity <= 0 || capacity > INT_MAX)
        return nullptr;
    auto *buffer = static_cast<Uint8 *>(SDL_malloc(size_t(capacity)));
    if (!buffer)
        return nullptr;
    std::memcpy(buffer, data, size_t(length));
    int converted = convertInPlace(
        buffer, length, size_t(capacity), format, channels, rate, first, firstChannels, mixer::kSampleRate);
    if (converted > 0 && viaMono && !floatMonoToStereo(buffer, converted / int(sizeof(float))))
        converted = -1;
    if (converted < kOutFrame) {
        SDL_free(buffer);
        return nullptr;
    }
    auto *chunk = new MixChunk;
    chunk->alen = Uint32(converted - converted % kOutFrame);
    chunk->abuf = shrunk(buffer, int(chunk->alen));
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
