#pragma once

#include "sound/SoundFileType.h"

#include <QString>
#include <SDL2/SDL_mixer.h>

// Turns a sound file into samples of the mix format, whole, so that any
// number of channels can play at once (SDL_mixer streams only one music).
// Runs on a worker thread and never touches the mixer, whose device lock
// its own MP3 and MIDI loaders hold for the whole decoding.
namespace sounddecoder {

// The largest sound file read: 25 minutes of CD-quality wave. Anything
// larger (or not a regular file) is no sound of a bus.
constexpr qint64 kMaxSoundBytes = qint64(256) << 20;

// The decoded sound, or nullptr when the file cannot be read as `type`.
// The caller frees it with Mix_FreeChunk.
Mix_Chunk *decode(const QString &path, SoundFileType type);

} // namespace sounddecoder
