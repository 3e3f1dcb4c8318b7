// Time from PlaySoundFile of a wave file to its first sample in the mix, as
// the mixer's post-mix hook sees it (device output latency comes on top).

#include "sound/Mixer.h"
#include "sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 50;
constexpr int kSpacingMs = 250;
constexpr int kSourceRate = 44100;
constexpr int kToneMs = 150;
constexpr int kAudible = 64;

std::atomic<bool> armed { false };
std::atomic<Clock::rep> heardAt { 0 };

void SDLCALL postMix(void *, Uint8 *stream, int length)
{
    if (!armed.load())
        return;
    const auto *samples = reinterpret_cast<const Sint16 *>(stream);
    for (int i = 0; i < length / int(sizeof(Sint16)); ++i) {
        if (std::abs(int(samples[i])) > kAudible) {
            heardAt.store(Clock::now().time_since_epoch().count());
            armed.store(false);
            return;
        }
    }
}

void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A short 1 kHz beep at 44.1 kHz mono, so the mixer also has to resample.
bool writeBeep(const QString &path)
{
    QByteArray pcm;
    for (int i = 0; i < kSourceRate * kToneMs / 1000; ++i)
        appendLe(pcm, quint16(qint16(std::lround(12000 * std::sin(2 * M_PI * 1000.0 * i / kSourceRate)))), 2);
    QByteArray wav("RIFF");
    appendLe(wav, quint32(36 + pcm.size()), 4);
    wav.append("WAVEfmt ");
    for (quint32 v : { 16u, 1u | (1u << 16) })
        appendLe(wav, v, 4);
    appendLe(wav, kSourceRate, 4);
    appendLe(wav, kSourceRate * 2, 4);
    appendLe(wav, 2u | (16u << 16), 4);
    wav.append("data");
    appendLe(wav, quint32(pcm.size()), 4);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav + pcm) == wav.size() + pcm.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString beep = dir.filePath("beep.wav");
    if (!writeBeep(beep) || !mixer::open()) {
        std::fprintf(stderr, "bench_sound_latency: no beep file or no audio device\n");
        return 1;
    }
    Mix_SetPostMix(postMix, nullptr);

    std::vector<double> latencies;
    Clock::time_point startedAt;
    int run = 0;
    QTimer step;
    step.setInterval(kSpacingMs);
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (run > 0) {
            const Clock::rep heard = heardAt.exchange(0);
            if (heard != 0) {
                const auto elapsed = Clock::time_point(Clock::duration(heard)) - startedAt;
                latencies.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
            }
        }
        if (run == kRuns) {
            app.quit();
            return;
        }
        ++run;
        heardAt.store(0);
        armed.store(true);
        startedAt = Clock::now();
        SoundPlayer::instance().PlaySoundFile(beep, "S1", false, 0);
    });
    step.start();
    app.exec();

    Mix_SetPostMix(nullptr, nullptr);
    SoundPlayer::instance().CloseAllSounds();
    const QString driver = mixer::driverName();
    mixer::close();
    if (latencies.empty()) {
        std::fprintf(stderr, "bench_sound_latency: the beep never reached the mix\n");
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) { return latencies[std::size_t(q * double(latencies.size() - 1))]; };
    std::printf("sound latency, PlaySoundFile to first sample in the mix (driver %s, %zu of %d runs):\n",
        qPrintable(driver), latencies.size(), kRuns);
    std::printf("  min %.1f ms  median %.1f ms  p90 %.1f ms  max %.1f ms  (goal <= 30 ms)\n",
        latencies.front(), at(0.5), at(0.9), latencies.back());
    return 0;
}
