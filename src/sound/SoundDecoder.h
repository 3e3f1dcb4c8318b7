#pragma once

#include "sound/SoundFileType.h"

#include <QString>
#include <SDL2/SDL_mixer.h>

// Turns a sound file into samples of the mixer's format, whole, so that any
// number of channels can play at once (SDL_mixer streams only one music).
// Safe on a worker thread while the mixer is open.
namespace sounddecoder {

// The decoded sound, or nullptr when the file cannot be read as `type`.
// The caller frees it with Mix_FreeChunk.
Mix_Chunk *decode(const QString &path, SoundFileType type);

} // namespace sounddecoder
