#include "announce/speech/SpeechOutput.h"

#include "sound/Mixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <cstring>

namespace {

// A chunk that owns its converted samples, freed with Mix_FreeChunk.
Mix_Chunk *chunkFor(const SpeechAudio &audio)
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0)
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, audio.sampleRate, format, Uint8(channels), frequency) < 0)
        return nullptr;
    cvt.len = int(audio.samples.size() * int(sizeof(qint16)));
    cvt.buf = static_cast<Uint8 *>(SDL_malloc(size_t(cvt.len) * size_t(cvt.len_mult)));
    if (!cvt.buf)
        return nullptr;
    std::memcpy(cvt.buf, audio.samples.constData(), size_t(cvt.len));
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    auto *chunk = static_cast<Mix_Chunk *>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1;
    chunk->abuf = cvt.buf;
    chunk->alen = Uint32(cvt.needed ? cvt.len_cvt : cvt.len);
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
    mixer::halt(mixer::speechChannel());
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

bool SpeechOutput::isPlaying() const
{
    return chunk_ && mixer::isPlaying(mixer::speechChannel());
}
