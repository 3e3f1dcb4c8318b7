/*
 * Plays one piece of synthesised speech at a time on the mixer's speech channel. The samples are
 * converted to the device's format and held in a chunk that lives until the next play, a stop or
 * destruction.
 */
#include "announce/speech/SpeechOutput.h"

#include "announce/speech/SpeechMix.h"
#include "sound/Mixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace {

// A chunk that owns its converted samples, freed with Mix_FreeChunk.
Mix_Chunk *chunkFor(const SpeechAudio &audio)
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0)
        return nullptr;
    const speechmix::Converted converted = speechmix::convert(audio, frequency, format, channels);
    if (!converted.bytes)
        return nullptr;
    auto *chunk = static_cast<Mix_Chunk *>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(converted.bytes);
        return nullptr;
    }
    // Tells Mix_FreeChunk to free the sample buffer along with the chunk.
    chunk->allocated = 1;
    chunk->abuf = converted.bytes;
    chunk->alen = Uint32(converted.length);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

} // namespace

SpeechOutput::~SpeechOutput()
{
    stop();
}

bool SpeechOutput::play(const SpeechAudio &audio)
{
    stop();
    // open() is tried once; afterwards it only answers how that went.
    if (audio.isEmpty() || !mixer::open())
        return false;
    chunk_ = chunkFor(audio);
    if (!chunk_)
        return false;
    return mixer::play(mixer::speechChannel(), chunk_) != 0;
}

void SpeechOutput::stop()
{
    if (!chunk_)
        return;
    // The channel must be halted before the chunk is freed, since the mixer may still be reading
    // its samples.
    mixer::halt(mixer::speechChannel());
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

bool SpeechOutput::isPlaying() const
{
    // Without a chunk the mixer is not asked at all.
    return chunk_ && mixer::isPlaying(mixer::speechChannel());
}
