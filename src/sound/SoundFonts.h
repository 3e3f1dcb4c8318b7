#pragma once

#include <QString>
#include <QStringList>

// Where SDL_mixer's MIDI synthesiser (FluidSynth) finds its General MIDI
// instruments.
namespace soundfonts {

// The General MIDI sound fonts that Debian installs, best first.
QStringList candidates();
// The first candidate present, empty when none is.
QString findInstalled(const QStringList &paths = candidates());
// Points SDL_mixer at the installed sound font, unless the user chose one
// through SDL_SOUNDFONTS. Returns the sound fonts in use ("" for none).
QString configure();

} // namespace soundfonts
