#include "sound/SpeechMix.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>

namespace speechmix {
namespace {

// Mono frames turned into stereo at a time: a whole number of SDL's vector
// blocks, so that every sample takes the same road through SDL's
// converters as in one conversion of the whole item.
constexpr int kBlockFrames = 4096;

// Converts `length` bytes of `from` in `buffer` (of `capacity` bytes) to
// `to` at `rate`; the new length, -1 when SDL cannot.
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
bool floatMonoToStereo(Uint8 *buffer, int frames, int rate)
{
    constexpr int kFloatBytes = int(sizeof(float));
    const long long blockCapacity
        = capacityFor(kBlockFrames * kFloatBytes, AUDIO_F32SYS, 1, rate, AUDIO_S16SYS, 2, rate);
    Uint8 *block = blockCapacity > 0 ? static_cast<Uint8 *>(SDL_malloc(size_t(blockCapacity))) : nullptr;
    if (!block)
        return false;
    bool ok = true;
    for (int first = 0; ok && first < frames; first += kBlockFrames) {
        const int length = std::min(kBlockFrames, frames - first) * kFloatBytes;
        Uint8 *const at = buffer + size_t(first) * kFloatBytes;
        std::memcpy(block, at, size_t(length));
        ok = convertInPlace(
                 block, length, size_t(blockCapacity), AUDIO_F32SYS, 1, rate, AUDIO_S16SYS, 2, rate)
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

// SDL converts a whole item through floats in one buffer, for 22 kHz mono
// into 48 kHz stereo 24 times the size of the item, of which half is
// written, and that buffer would live as long as the item plays. For stereo
// the one channel is resampled first and made stereo after, in the room the
// floats took: SDL makes stereo of mono by copying each sample into both
// channels, so the bytes are the same with half the pages touched, and
// the buffer is cut down to the result.
Converted convert(const SpeechAudio &audio, int rate, SDL_AudioFormat format, int channels)
{
    if (audio.isEmpty() || channels <= 0 || channels > 255 || rate <= 0)
        return {};
    const int length = int(audio.samples.size() * int(sizeof(qint16)));
    const bool viaMono = format == AUDIO_S16SYS && channels == 2;
    const SDL_AudioFormat first = viaMono ? AUDIO_F32SYS : format;
    const int firstChannels = viaMono ? 1 : channels;
    const long long capacity
        = capacityFor(length, AUDIO_S16SYS, 1, audio.sampleRate, first, firstChannels, rate);
    auto *buffer = capacity > 0 ? static_cast<Uint8 *>(SDL_malloc(size_t(capacity))) : nullptr;
    if (!buffer)
        return {};
    std::memcpy(buffer, audio.samples.constData(), size_t(length));
    int converted = convertInPlace(
        buffer, length, size_t(capacity), AUDIO_S16SYS, 1, audio.sampleRate, first, firstChannels, rate);
    if (converted > 0 && viaMono && !floatMonoToStereo(buffer, converted / int(sizeof(float)), rate))
        converted = -1;
    if (converted <= 0) {
        SDL_free(buffer);
        return {};
    }
    return { shrunk(buffer, converted), converted };
}

} // namespace speechmix
