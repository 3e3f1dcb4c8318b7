#pragma once

#include <SDL2/SDL_audio.h>
#include <SDL2/SDL_mixer.h>

// Builds mixer chunks from decoded samples. Uses only SDL's stand-alone
// audio conversion, never the mixer itself, so it runs on any thread without
// holding up the audio device.
namespace mixchunk {

// `bytes` of interleaved samples in the given format, converted to the mix
// format. nullptr when SDL cannot convert it or there is nothing to play.
// Free the result with Mix_FreeChunk.
Mix_Chunk *fromSamples(const void *data, int bytes, SDL_AudioFormat format, int channels, int rate);

} // namespace mixchunk
