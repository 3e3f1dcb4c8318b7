// The MIDI renderer library: standard MIDI files rendered to samples with
// FluidSynth and a General MIDI sound font, on the calling thread and
// without the audio device. A synth of its own for every file, so any
// number can render at once.
#include "sound/DecoderEntry.h"
#include "sound/midi/MidiLevel.h"

#include <SDL2/SDL_audio.h>
#include <cstdlib>
#include <cstring>
#include <fluidsynth.h>
#include <mutex>
#include <vector>

namespace {

// How long notes may ring on after the last event.
constexpr int kMaxTailSeconds = 3;

constexpr int kStereo = 2;
constexpr int kBlockFrames = 1024;
constexpr double kRenderGain = 1.0 / midilevel::kMaxGain;

// Owns FluidSynth's objects of one rendering; deleted in reverse order.
struct Synth {
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    fluid_player_t *player = nullptr;
    ~Synth()
    {
        if (player)
            delete_fluid_player(player);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

void quietLogging()
{
    // Missing presets and the like are reported on stderr by default; the
    // program reports nothing about sounds, errors aside.
    for (int level : { FLUID_WARN, FLUID_INFO, FLUID_DBG })
        fluid_set_log_function(level, nullptr, nullptr);
}

bool renderBlock(fluid_synth_t *synth, std::vector<float> &out)
{
    const std::size_t used = out.size();
    out.resize(used + std::size_t(kBlockFrames * kStereo));
    return fluid_synth_write_float(
               synth, kBlockFrames, out.data() + used, 0, kStereo, out.data() + used, 1, kStereo)
        == FLUID_OK;
}

bool blockIsSilent(const std::vector<float> &out)
{
    const std::size_t first = out.size() - std::size_t(kBlockFrames * kStereo);
    return midilevel::audibleLength(out.data() + first, out.size() - first, kStereo) == 0;
}

} // namespace

// The whole sequence as float stereo at `rate`, false when it holds no
// sound or `soundFont` cannot be loaded.
extern "C" __attribute__((visibility("default"))) bool michikaze_decode_v2(
    const char *bytes, std::size_t size, const char *soundFont, int rate, decoderlibrary::Pcm *out)
{
    static std::once_flag logging;
    std::call_once(logging, quietLogging);

    Synth s;
    s.settings = new_fluid_settings();
    if (!s.settings)
        return false;
    fluid_settings_setnum(s.settings, "synth.sample-rate", rate);
    fluid_settings_setnum(s.settings, "synth.gain", kRenderGain);
    s.synth = new_fluid_synth(s.settings);
    if (!s.synth || fluid_synth_sfload(s.synth, soundFont, 1) == FLUID_FAILED)
        return false;
    s.player = new_fluid_player(s.synth);
    if (!s.player || fluid_player_add_mem(s.player, bytes, size) != FLUID_OK
        || fluid_player_play(s.player) != FLUID_OK)
        return false;

    std::vector<float> samples;
    const std::size_t maxSamples = std::size_t(decoderlibrary::kMaxSeconds) * std::size_t(rate) * kStereo;
    while (fluid_player_get_status(s.player) == FLUID_PLAYER_PLAYING && samples.size() < maxSamples) {
        if (!renderBlock(s.synth, samples))
            return false;
    }
    // Let the last notes ring out, but stop as soon as all is quiet.
    for (int block = 0; block * kBlockFrames < kMaxTailSeconds * rate; ++block) {
        if (!renderBlock(s.synth, samples) || blockIsSilent(samples))
            break;
    }

    const std::size_t length = midilevel::shape(samples.data(), samples.size(), kStereo);
    if (length == 0)
        return false;
    void *data = std::malloc(length * sizeof(float));
    if (!data)
        return false;
    std::memcpy(data, samples.data(), length * sizeof(float));
    const bool cut = fluid_player_get_status(s.player) == FLUID_PLAYER_PLAYING;
    *out = decoderlibrary::Pcm { data, length * sizeof(float), AUDIO_F32SYS, kStereo, rate, cut };
    return true;
}
