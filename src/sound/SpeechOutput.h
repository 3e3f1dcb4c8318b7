#pragma once

#include "core/audio/SpeechAudio.h"

struct MixChunk;

// Plays synthesised speech on the mixer channel kept for it, so stopping is
// immediate and a new item cuts off the old one without touching the four
// sound channels. Without an audio device it plays nothing.
class SpeechOutput {
public:
    SpeechOutput() = default;
    ~SpeechOutput();
    SpeechOutput(const SpeechOutput &) = delete;
    SpeechOutput &operator=(const SpeechOutput &) = delete;

    // False when there is no audio device or the samples cannot be played.
    bool play(const SpeechAudio &audio);
    void stop();
    bool isPlaying() const;

private:
    MixChunk *chunk_ = nullptr;
};
