// Writes the stop-request chime that comes with the program: a two-tone
// "ピンポーン" made of struck-bell partials, synthesised here so that the
// program ships no recorded sound of anyone else's.
#include "core/files/WaveFile.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 1.8;
constexpr double kPi = 3.14159265358979323846;

struct Strike {
    double start; // seconds
    double frequency; // Hz of the fundamental
    double decay; // seconds to fall to 1/e
};

// A bell: the fundamental, a bright octave and a faint inharmonic partial,
// each dying away faster than the one below it.
double bell(double t, const Strike &s)
{
    if (t < s.start)
        return 0;
    const double u = t - s.start;
    const double attack = std::min(1.0, u / 0.004);
    const double partials = std::sin(2 * kPi * s.frequency * u) * std::exp(-u / s.decay)
        + 0.35 * std::sin(2 * kPi * 2 * s.frequency * u) * std::exp(-u / (s.decay * 0.45))
        + 0.12 * std::sin(2 * kPi * 2.76 * s.frequency * u) * std::exp(-u / (s.decay * 0.25));
    return attack * partials;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.wav\n", argv[0]);
        return 2;
    }
    const Strike strikes[] = { { 0.0, 880.0, 0.45 }, { 0.38, 698.46, 0.6 } }; // A5, then F5
    const int samples = int(kSeconds * kRate);
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const Strike &s : strikes)
            v += bell(t, s);
        // The end fades to silence, so the file stops without a click.
        const double tail = std::min(1.0, (kSeconds - t) / 0.05);
        wavefile::putLe16(pcm, quint16(qint16(std::lround(std::clamp(v * 0.45 * tail, -1.0, 1.0) * 32767))));
    }
    const QByteArray wav = wavefile::fromSamples(pcm, kRate, 1);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
