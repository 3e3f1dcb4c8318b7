#include "sound/Mixer.h"

#include "sound/MixerEvents.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <SDL2/SDL.h>
#include <array>
#include <atomic>

namespace mixer {
namespace {

struct State {
    bool attempted = false;
    bool open = false;
    QString driver;
    quint64 lastPlayId = 0;
};

State &state()
{
    static State s;
    return s;
}

// The id of the play each channel carries, read by the audio thread when a
// channel finishes. Written only while the channel is halted, so the audio
// thread always reads the id of the sound that just ended.
std::array<std::atomic<quint64>, kChannelCount> &playIds()
{
    static std::array<std::atomic<quint64>, kChannelCount> ids {};
    return ids;
}

bool validChannel(int channel)
{
    return channel >= 0 && channel < kChannelCount;
}

// SDL calls this on its audio thread with the device locked, or inside
// Mix_HaltChannel on ours: only post, never touch the mixer here.
void channelFinished(int channel)
{
    if (!validChannel(channel))
        return;
    const quint64 id = playIds()[std::size_t(channel)].load();
    MixerEvents *target = events();
    QMetaObject::invokeMethod(
        target, [target, channel, id] { emit target->finished(channel, id); }, Qt::QueuedConnection);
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
    // No allowed changes: SDL converts to exactly this format, whatever the
    // hardware wants, so every consumer can rely on it.
    if (Mix_OpenAudioDevice(kSampleRate, kSampleFormat, kOutputChannels, kFramesPerBuffer, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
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
    Mix_AllocateChannels(kChannelCount);
    // Keep Mix_PlayChannel(-1) off our channels, should anything use it.
    Mix_ReserveChannels(kChannelCount);
    for (auto &id : playIds())
        id.store(0);
    Mix_ChannelFinished(channelFinished);
    return true;
}

bool isOpen()
{
    return state().open;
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
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.open = false;
    s.attempted = false;
    s.driver.clear();
}

int speechChannel()
{
    return kSpeechChannel;
}

quint64 play(int channel, Mix_Chunk *chunk)
{
    State &s = state();
    if (!s.open || !validChannel(channel) || !chunk)
        return 0;
    Mix_HaltChannel(channel);
    const quint64 id = ++s.lastPlayId;
    playIds()[std::size_t(channel)].store(id);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        playIds()[std::size_t(channel)].store(0);
        return 0;
    }
    return id;
}

void halt(int channel)
{
    if (state().open && validChannel(channel))
        Mix_HaltChannel(channel);
}

bool isPlaying(int channel)
{
    return state().open && validChannel(channel) && Mix_Playing(channel) != 0;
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
