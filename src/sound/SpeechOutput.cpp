/*
 * Keeps at most one speech chunk, held by chunk_ until the next play(), stop() or destruction.
 */
#include "sound/SpeechOutput.h"

#include "sound/MixChunk.h"
#include "sound/Mixer.h"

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
    chunk_ = mixchunk::fromSamples(audio.samples.constData(), int(audio.samples.size() * int(sizeof(qint16))),
        AUDIO_S16SYS, 1, audio.sampleRate);
    if (!chunk_)
        return false;
    return mixer::play(mixer::speechChannel(), chunk_) != 0;
}

void SpeechOutput::stop()
{
    if (!chunk_)
        return;
    // Halted before the chunk is freed, as the channel may still be playing from it.
    mixer::halt(mixer::speechChannel());
    mixchunk::dispose(chunk_);
    chunk_ = nullptr;
}

bool SpeechOutput::isPlaying() const
{
    // chunk_ stays set after the speech has played out, so the mixer is asked too.
    return chunk_ && mixer::isPlaying(mixer::speechChannel());
}
