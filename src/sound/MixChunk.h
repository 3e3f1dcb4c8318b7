#pragma once

#include <SDL2/SDL_audio.h>

// A whole sound in the mix format (mixer::kSampleRate, 16-bit,
// mixer::kOutputChannels interleaved), as every channel of the mixer plays it.
struct MixChunk {
    Uint8 *abuf = nullptr; // SDL_malloc'ed, owned by the chunk
    Uint32 alen = 0; // bytes, whole frames
};

// Builds mixer chunks from decoded samples. Uses only SDL's stand-alone
// audio conversion, never the device, so it runs on any thread without
// holding up the mix.
namespace mixchunk {

// `bytes` of interleaved samples in the given format, converted to the mix
// format. nullptr when SDL cannot convert it or there is nothing to play.
// Free the result with mixchunk::dispose.
MixChunk *fromSamples(const void *data, int bytes, SDL_AudioFormat format, int channels, int rate);
// Frees the chunk and its samples; nullptr is allowed.
void dispose(MixChunk *chunk);

} // namespace mixchunk
