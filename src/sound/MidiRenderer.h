#pragma once

#include "sound/MixChunk.h"

#include <QByteArray>
#include <QString>

// Standard MIDI files rendered to samples with FluidSynth and a General MIDI
// sound font, on the calling thread and without the audio device: a synth
// of its own for every file, so any number can render at once.
namespace midirenderer {

// Longest music rendered; a file that plays on beyond it is cut there.
constexpr int kMaxSeconds = 300;
// How long notes may ring on after the last event.
constexpr int kMaxTailSeconds = 3;

// The whole sequence as a chunk of the mix format, nullptr when it holds no
// sound or `soundFont` cannot be loaded.
MixChunk *render(const QByteArray &bytes, const QString &soundFont);

} // namespace midirenderer
