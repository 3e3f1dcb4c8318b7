#include "sound/SpeechOutput.h"

#include "sound/SpeechMix.h"
#include "sound/MixChunk.h"
#include "sound/Mixer.h"

#include <SDL2/SDL.h>

namespace {

// A chunk that owns its converted samples, freed with mixchunk::dispose.
MixChunk *chunkFor(const SpeechAudio &audio)
{
    const speechmix::Converted converted
        = speechmix::convert(audio, mixer::kSampleRate, mixer::kSampleFormat, mixer::kOutputChannels);
    if (!converted.bytes)
        return nullptr;
    auto *chunk = new MixChunk;
    chunk->abuf = converted.bytes;
    chunk->alen = Uint32(converted.length);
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
    mixchunk::dispose(chunk_);
    chunk_ = nullptr;
}

bool SpeechOutput::isPlaying() const
{
    return chunk_ && mixer::isPlaying(mixer::speechChannel());
}
