#pragma once

#include <QByteArray>
#include <SDL2/SDL_mixer.h>

// MPEG audio (MP3 above all) through libmpg123, decoded in memory on the
// calling thread: SDL_mixer's own route would lock the audio device for as
// long as the decoding takes.
namespace mpegdecoder {

// The whole file as a chunk of the mix format, nullptr when mpg123 finds no
// audio in it.
Mix_Chunk *decode(const QByteArray &bytes);

} // namespace mpegdecoder
