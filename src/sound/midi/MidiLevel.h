#pragma once

#include <cstddef>

// Rendered MIDI needs two corrections before it plays like the sequencer it
// stands in for. Samples are floats, full scale 1.0.
namespace midilevel {

// Below this (-80 dBFS) the synthesiser is only idling.
constexpr float kSilence = 1e-4f;
// The synthesiser renders at FluidSynth's default gain of 0.2, which leaves
// headroom for any number of voices; 1.0 is its full gain.
constexpr double kMaxGain = 5.0;
// Raised no further than this peak (-6 dBFS), so the boost never clips.
constexpr float kTargetPeak = 0.5f;

// The number of samples left after dropping the near-silence that follows
// the music, so that a sound played to its end does not hold up what waits
// for it. Keeps the last audible frame of `channels` samples whole.
std::size_t audibleLength(const float *samples, std::size_t count, int channels);

// The gain that brings `peak` up towards kTargetPeak, between 1 and kMaxGain.
double gainFor(float peak);

// Trims and raises `samples` in place; returns the new count.
std::size_t shape(float *samples, std::size_t count, int channels);

} // namespace midilevel
