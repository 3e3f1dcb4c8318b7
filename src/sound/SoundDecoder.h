#pragma once

#include "sound/MixChunk.h"
#include "sound/SoundFileType.h"

#include <QString>

// Turns a sound file into samples of the mix format, whole, so that any
// number of channels can play at once. Runs on a worker thread and never
// touches the mixer, so the device is never held up by a decoding.
namespace sounddecoder {

// The largest sound file read: 25 minutes of CD-quality wave. Anything
// larger (or not a regular file) is no sound of a bus.
constexpr qint64 kMaxSoundBytes = qint64(256) << 20;

// The decoded sound, or nullptr when the file cannot be read as `type`.
// The caller frees it with mixchunk::dispose.
MixChunk *decode(const QString &path, SoundFileType type);

} // namespace sounddecoder
