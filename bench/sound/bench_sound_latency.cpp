// Time from PlaySoundFile of a wave file to its first sample in the mix, as
// the mixer's post-mix hook sees it (device output latency comes on top).

#include "common/Beep.h"
#include "common/MixLatency.h"
#include "sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRuns = 50;
constexpr int kSpacingMs = 250;
constexpr int kAudible = 64;
constexpr int kGoalMs = 30;
constexpr int kRestMs = 20;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString beep = dir.filePath("beep.wav");
    if (!beep::write(beep) || !mixer::open()) {
        std::fprintf(stderr, "bench_sound_latency: no beep file or no audio device\n");
        return 1;
    }
    const std::vector<double> latencies = mixlatency::measure(
        kRuns, kSpacingMs, kAudible, [&] { SoundPlayer::instance().PlaySoundFile(beep, "S1", false, 0); });
    SoundPlayer::instance().CloseAllSounds();
    const bool heard = mixlatency::report("bench_sound_latency",
        "sound latency, PlaySoundFile to first sample in the mix", latencies, kRuns, kGoalMs);

    // The same, each play waking the device from its rest (which comes
    // here a few milliseconds after each beep instead of seconds).
    mixer::setRestAfterMs(kRestMs);
    int fromRest = 0;
    const std::vector<double> rested = mixlatency::measure(kRuns, kSpacingMs, kAudible, [&] {
        fromRest += mixer::resting() ? 1 : 0;
        SoundPlayer::instance().PlaySoundFile(beep, "S1", false, 0);
    });
    SoundPlayer::instance().CloseAllSounds();
    const bool heardRested = mixlatency::report("bench_sound_latency",
        "sound latency from a resting device, PlaySoundFile to first sample in the mix", rested, kRuns,
        kGoalMs);
    std::printf("  (%d of %d plays woke the device)\n", fromRest, kRuns);
    mixer::close();
    return heard && heardRested ? 0 : 1;
}
