#include "sound/Mixer.h"

#include "sound/MixChunk.h"
#include "sound/MixerEvents.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <SDL2/SDL.h>
#include <algorithm>
#include <array>
#include <cstring>

namespace mixer {
namespace {

// What the audio thread reads: touched elsewhere only with the device locked.
struct Voice {
    const MixChunk *chunk = nullptr;
    Uint32 position = 0; // bytes already mixed
    quint64 playId = 0;
};

struct State {
    bool attempted = false;
    bool open = false;
    SDL_AudioDeviceID device = 0;
    QString driver;
    quint64 lastPlayId = 0;
    std::array<Voice, kChannelCount> voices {};
    PostMix postMix = nullptr;
    void *postMixContext = nullptr;
    // Closed while nothing plays; still open to the program.
    bool resting = false;
    int restAfterMs = kRestAfterMs;
    quint64 restCountdown = 0; // the newest one counts
};

State &state()
{
    static State s;
    return s;
}

bool validChannel(int channel)
{
    return channel >= 0 && channel < kChannelCount;
}

// On the audio thread or inside halt() on ours, with the device locked:
// only post, never call back into the mixer here.
void restWhenIdle();

void postFinished(int channel, quint64 playId)
{
    MixerEvents *target = events();
    QMetaObject::invokeMethod(
        target,
        [target, channel, playId] {
            emit target->finished(channel, playId);
            restWhenIdle();
        },
        Qt::QueuedConnection);
}

// Ends the channel's sound, telling who waits for it; device locked.
void stopVoice(int channel)
{
    Voice &voice = state().voices[std::size_t(channel)];
    if (!voice.chunk)
        return;
    const quint64 id = voice.playId;
    voice = Voice {};
    postFinished(channel, id);
}

// SDL's device callback, with the device locked. A sound that runs out is
// finished here, with the buffer that carries its last samples.
void SDLCALL mix(void *, Uint8 *stream, int length)
{
    State &s = state();
    std::memset(stream, 0, std::size_t(length)); // silence of signed samples
    for (int channel = 0; channel < kChannelCount; ++channel) {
        Voice &voice = s.voices[std::size_t(channel)];
        if (!voice.chunk)
            continue;
        const Uint32 left = voice.chunk->alen - voice.position;
        const Uint32 take = std::min(left, Uint32(length));
        SDL_MixAudioFormat(
            stream, voice.chunk->abuf + voice.position, kSampleFormat, take, SDL_MIX_MAXVOLUME);
        voice.position += take;
        if (voice.position >= voice.chunk->alen)
            stopVoice(channel);
    }
    if (s.postMix)
        s.postMix(s.postMixContext, stream, length);
}

// The device lock for the length of a scope; nothing without a device.
class Locked {
public:
    Locked()
        : device_(state().device)
    {
        if (device_)
            SDL_LockAudioDevice(device_);
    }
    ~Locked()
    {
        if (device_)
            SDL_UnlockAudioDevice(device_);
    }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    SDL_AudioDeviceID device_;
};

SDL_AudioDeviceID openDevice()
{
    SDL_AudioSpec wanted {};
    wanted.freq = kSampleRate;
    wanted.format = kSampleFormat;
    wanted.channels = kOutputChannels;
    wanted.samples = kFramesPerBuffer;
    wanted.callback = mix;
    // No allowed changes: SDL converts to exactly this format, whatever the
    // hardware wants, so every consumer can rely on it.
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
}

bool anyVoice()
{
    Locked locked;
    for (const Voice &voice : state().voices)
        if (voice.chunk)
            return true;
    return false;
}

// On the user-interface thread: closes the device when nothing has played
// for the rest delay.
void restWhenIdle()
{
    State &s = state();
    if (!s.open || s.resting || s.driver == QLatin1String("disk") || anyVoice())
        return;
    const quint64 countdown = ++s.restCountdown;
    QTimer::singleShot(s.restAfterMs, events(), [countdown] {
        State &s = state();
        if (countdown != s.restCountdown || !s.open || s.resting || anyVoice())
            return;
        // Not locked: closing waits for the audio thread, which takes the
        // lock. Nothing else plays meanwhile, all plays being on this thread.
        SDL_CloseAudioDevice(s.device);
        s.device = 0;
        s.resting = true;
    });
}

// Opens the device again after a rest; false when it cannot.
bool wake()
{
    State &s = state();
    if (!s.resting)
        return true;
    const SDL_AudioDeviceID device = openDevice();
    if (device == 0)
        return false;
    s.device = device;
    s.resting = false;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool tryDriver(const QString &driver)
{
    // An override hint beats SDL_AUDIODRIVER from the environment; it is
    // dropped again at once so that a later open() follows the environment.
    if (!driver.isEmpty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.toUtf8().constData(), SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!driver.isEmpty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised)
        return false;
    const SDL_AudioDeviceID device = openDevice();
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state().device = device;
    return true;
}

} // namespace

bool open()
{
    return openWithDrivers({ QString(), QStringLiteral("dummy") });
}

bool openWithDrivers(const QStringList &drivers)
{
    State &s = state();
    if (s.attempted)
        return s.open;
    s.attempted = true;
    events(); // before the callback below can post to it
    // SDL would turn SIGINT and SIGTERM into quit events that nothing here
    // reads, so that a plain kill no longer ends the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (const QString &driver : drivers) {
        if (tryDriver(driver)) {
            s.open = true;
            break;
        }
    }
    if (!s.open)
        return false;
    s.driver = QString::fromUtf8(SDL_GetCurrentAudioDriver());
    s.voices = {};
    s.resting = false;
    SDL_PauseAudioDevice(s.device, 0);
    // Perhaps on a loading thread: the rest is counted on the user-interface
    // thread.
    QMetaObject::invokeMethod(
        events(), [] { restWhenIdle(); }, Qt::QueuedConnection);
    return true;
}

bool isOpen()
{
    return state().open;
}

void setRestAfterMs(int ms)
{
    state().restAfterMs = std::max(ms, 0);
}

bool resting()
{
    return state().open && state().resting;
}

QString driverName()
{
    return state().driver;
}

void close()
{
    State &s = state();
    if (s.open) {
        emit events()->aboutToClose();
        {
            Locked locked;
            for (int channel = 0; channel < kChannelCount; ++channel)
                stopVoice(channel);
        }
        if (!s.resting)
            SDL_CloseAudioDevice(s.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.device = 0;
    s.resting = false;
    ++s.restCountdown;
    s.open = false;
    s.attempted = false;
    s.driver.clear();
}

int speechChannel()
{
    return kSpeechChannel;
}

quint64 play(int channel, MixChunk *chunk)
{
    State &s = state();
    if (!s.open || !validChannel(channel) || !chunk || chunk->alen == 0)
        return 0;
    if (!wake())
        return 0;
    const quint64 id = ++s.lastPlayId;
    Locked locked;
    stopVoice(channel);
    s.voices[std::size_t(channel)] = Voice { chunk, 0, id };
    return id;
}

void halt(int channel)
{
    if (!state().open || !validChannel(channel))
        return;
    Locked locked;
    stopVoice(channel);
}

bool isPlaying(int channel)
{
    if (!state().open || !validChannel(channel))
        return false;
    Locked locked;
    return state().voices[std::size_t(channel)].chunk != nullptr;
}

void setPostMix(PostMix hook, void *context)
{
    State &s = state();
    Locked locked;
    s.postMix = hook;
    s.postMixContext = context;
}

MixerEvents *events()
{
    static MixerEvents *instance = [] {
        auto *made = new MixerEvents;
        // The device may be opened on a loading thread; the news still goes
        // to the user-interface thread.
        if (const QCoreApplication *app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return instance;
}

} // namespace mixer
