// Time from PlaySoundFile of a wave file to its first sample in the mix, as
// the mixer's post-mix hook sees it (device output latency comes on top).

#include "common/MixLatency.h"
#include "sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kRuns = 50;
constexpr int kSpacingMs = 250;
constexpr int kSourceRate = 44100;
constexpr int kToneMs = 150;
constexpr int kAudible = 64;
constexpr int kGoalMs = 30;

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
    const std::vector<double> latencies = mixlatency::measure(
        kRuns, kSpacingMs, kAudible, [&] { SoundPlayer::instance().PlaySoundFile(beep, "S1", false, 0); });
    SoundPlayer::instance().CloseAllSounds();
    const bool heard = mixlatency::report("bench_sound_latency",
        "sound latency, PlaySoundFile to first sample in the mix", latencies, kRuns, kGoalMs);
    mixer::close();
    return heard ? 0 : 1;
}
