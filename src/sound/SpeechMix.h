#pragma once

#include "announce/speech/SpeechAudio.h"

#include <SDL2/SDL_audio.h>

// Speech samples converted into the mixer's format, the same bytes SDL's
// conversion makes of the whole item at once, in less memory.
namespace speechmix {

struct Converted {
    Uint8 *bytes = nullptr; // SDL_malloc'ed, the caller's to SDL_free
    int length = 0;
};

// `audio` at `rate` in `format` with `channels` interleaved; nothing when
// SDL cannot convert it.
Converted convert(const SpeechAudio &audio, int rate, SDL_AudioFormat format, int channels);

} // namespace speechmix
