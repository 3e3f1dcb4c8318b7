#pragma once

#include <QString>
#include <QStringList>

// Where the MIDI synthesiser finds its General MIDI instruments.
namespace soundfonts {

// The General MIDI sound fonts that Debian installs, best first.
QStringList candidates();
// The first of `paths` present, empty when none is.
QString findInstalled(const QStringList &paths);
// The sound font to use: one named in SDL_SOUNDFONTS (the variable SDL_mixer reads,
// separated by ';'), else the first installed candidate; empty for none.
QString chosen();

} // namespace soundfonts
