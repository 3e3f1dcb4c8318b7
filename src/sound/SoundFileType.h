#pragma once

#include <QByteArray>
#include <QString>

// The three kinds of sound file the player accepts, as the original media
// devices knew them: wave audio, MPEG audio and MIDI sequences.
enum class SoundFileType { None, Wave, Mpeg, Sequencer };

namespace soundfiletype {

// Bytes of a file's beginning that contentFits() looks at.
constexpr int kHeadLength = 12;

// The type named by the last three characters of `path`, upper-cased and
// without blanks around them: "WAV", "MP3", "MID". Anything else is None
// (so "a.wave" and "a.midi" are None).
SoundFileType fromPath(const QString &path);

// Whether a file beginning with `head` can be opened as `type`: the wave
// device reads only RIFF WAVE files and the sequencer only standard MIDI
// files, while the MPEG device takes whatever its decoders recognise.
bool contentFits(SoundFileType type, const QByteArray &head);

} // namespace soundfiletype
