#pragma once

#include "sound/MixChunk.h"

#include <QByteArray>

// MPEG audio (MP3 above all) through libmpg123, decoded in memory on the
// calling thread, away from the audio device.
namespace mpegdecoder {

// The whole file as a chunk of the mix format, nullptr when mpg123 finds no
// audio in it.
MixChunk *decode(const QByteArray &bytes);

} // namespace mpegdecoder
