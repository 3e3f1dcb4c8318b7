#pragma once

#include <QString>
#include <QStringList>
#include <SDL2/SDL_audio.h>

struct MixChunk;

class MixerEvents;

// The one audio device of the program and its mixer channels: 0..3 carry
// the sound channels "S1".."S4", 4 carries speech. Mixed here on SDL's own
// device callback: every channel added at full volume, saturating, into
// silence. Call from the
// user-interface thread only, except the first open(), which a loading
// thread may make before anything else touches the mixer.
namespace mixer {

// The mix format, fixed so that every backend (real, dummy, disk) produces
// the same samples. 20 ms buffers keep the latency low without starving a
// busy desktop's sound server, and are a whole number of milliseconds, which
// SDL's timed drivers (dummy, disk) need to keep real time exactly.
constexpr int kSampleRate = 48000;
constexpr Uint16 kSampleFormat = AUDIO_S16SYS;
constexpr int kOutputChannels = 2;
constexpr int kFramesPerBuffer = 960;
constexpr int kSoundChannels = 4;
constexpr int kSpeechChannel = kSoundChannels;
constexpr int kChannelCount = kSoundChannels + 1;

// Opens the device SDL chooses (SDL_AUDIODRIVER decides, as usual); without
// one falls back to SDL's "dummy" driver, which consumes samples in real time
// so that a sound still takes its length, silently. Tried once: later calls
// return the outcome of the first until close().
bool open();
// As open(), with the SDL drivers to try in order ("" is SDL's own choice).
bool openWithDrivers(const QStringList &drivers);
bool isOpen();
// Once nothing has played for this long the device rests: it is closed, so
// that its thread no longer wakes every buffer, and the next play opens it
// again at once. The disk driver, which writes the mix to a file as it
// runs, never rests.
constexpr int kRestAfterMs = 2000;
// The rest delay from now on (tests; kRestAfterMs otherwise).
void setRestAfterMs(int ms);
// True while the device rests.
bool resting();
// The SDL driver in use, empty when no device is open.
QString driverName();
void close();

int speechChannel();

// Plays `chunk` on `channel` from its beginning, replacing what the channel
// played (that sound's finished() follows). Returns the play's id, 0 when
// nothing could be started. The chunk stays the caller's; keep it alive
// until finished() for this id arrives or the channel is halted.
quint64 play(int channel, MixChunk *chunk);
// Stops the channel at once; a no-op when it is silent.
void halt(int channel);
bool isPlaying(int channel);

// Called on the audio thread with every buffer of the finished mix, before
// the device plays it (nullptr: none). For whoever measures or records the
// mix; it must neither block nor call the mixer.
using PostMix = void (*)(void *context, Uint8 *stream, int length);
void setPostMix(PostMix hook, void *context);

// Lives as long as the program.
MixerEvents *events();

} // namespace mixer
