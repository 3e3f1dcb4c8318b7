#pragma once

#include "sound/DecoderEntry.h"

#include <QStringList>

// The MP3 decoder and the MIDI renderer are libraries of their own beside
// the sound library, opened the first time a file needs them: mpg123 and
// FluidSynth (with everything FluidSynth links) are mapped only by a
// program that plays such a file. Without them, such files are unplayable.
namespace decoderlibrary {

// The entry of `file`, loaded on first use from the folders (by default
// the folder of the library or program this code is part of) and kept;
// nullptr when the file is missing or cannot be loaded. Any thread.
Decode entry(const char *file);
// Where to look instead, for a program whose code is not beside them.
void setFolders(const QStringList &folders);

} // namespace decoderlibrary
