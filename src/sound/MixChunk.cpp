#include "sound/MixChunk.h"

#include "sound/Mixer.h"

#include <SDL2/SDL_stdinc.h>

namespace mixchunk {

MixChunk *fromSamples(const void *data, int bytes, SDL_AudioFormat format, int channels, int rate)
{
    static_assert(mixer::kSampleFormat == AUDIO_S16SYS, "frames of 16-bit samples");
    if (!data || bytes <= 0 || channels <= 0 || channels > 255 || rate <= 0)
        return nullptr;
    // SDL_AudioCVT rather than SDL_AudioStream: 2.26's stream drops the last
    // 20-odd milliseconds when a whole sound is put and flushed at once.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), rate, mixer::kSampleFormat, mixer::kOutputChannels,
            mixer::kSampleRate)
        < 0)
        return nullptr;
    const int inFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    cvt.len = bytes - bytes % inFrame;
    cvt.buf = static_cast<Uint8 *>(SDL_malloc(std::size_t(cvt.len) * std::size_t(cvt.len_mult)));
    if (!cvt.buf)
        return nullptr;
    SDL_memcpy(cvt.buf, data, std::size_t(cvt.len));
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    const int outBytes = cvt.needed ? cvt.len_cvt : cvt.len;
    const int outFrame = int(sizeof(Sint16)) * mixer::kOutputChannels;
    if (outBytes < outFrame) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    auto *chunk = new MixChunk;
    chunk->abuf = cvt.buf;
    chunk->alen = Uint32(outBytes - outBytes % outFrame);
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
