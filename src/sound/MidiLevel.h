#pragma once

#include <cstddef>
#include <cstdint>

// Rendered MIDI as SDL_mixer hands it over needs two corrections before it
// plays like the sequencer it stands in for.
namespace midilevel {

// Samples this close to zero are the synthesiser's idle noise, not sound.
constexpr int kSilenceThreshold = 4;
// FluidSynth renders chunks at its default gain of 0.2; 1.0 is its full gain.
constexpr double kMaxGain = 5.0;
// Raised no further than this peak, so that the boost never clips.
constexpr int kTargetPeak = 16384;

// The number of samples left after dropping the near-silence that follows
// the music: FluidSynth keeps rendering for seconds after the last note, and
// a sound played to its end would otherwise hold up what waits for it.
// A whole number of frames of `channels` samples.
std::size_t audibleLength(const std::int16_t *samples, std::size_t count, int channels);

// The gain that brings `peak` up towards kTargetPeak, between 1 and kMaxGain.
double gainFor(int peak);

// Trims and raises `samples` in place; returns the new count.
std::size_t shape(std::int16_t *samples, std::size_t count, int channels);

} // namespace midilevel
