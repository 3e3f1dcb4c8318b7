// Writes the sounds that come with the program: the stop-request chime and
// the demo's key click, route-setting sound, three stepping chimes and
// pre-announcement chime, each made of struck-bell partials, synthesised
// here so that the program ships no recorded sound of anyone else's.
#include "core/files/WaveFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Strike {
    double start; // seconds
    double frequency; // Hz of the fundamental
    double decay; // seconds to fall to 1/e
};

struct Sound {
    const char *name; // as given on the command line
    double seconds;
    double gain;
    std::vector<Strike> strikes;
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

// Note frequencies (Hz).
constexpr double C5 = 523.25, E5 = 659.26, F5 = 698.46, G5 = 783.99, A5 = 880.0, C6 = 1046.5, E6 = 1318.5,
                 F6 = 1396.9, A6 = 1760.0;

const std::vector<Sound> &sounds()
{
    static const std::vector<Sound> all {
        // "ピンポーン": A5, then F5.
        { "stop-request", 1.8, 0.45, { { 0.0, A5, 0.45 }, { 0.38, F5, 0.6 } } },
        // A short tick of a key.
        { "key-click", 0.06, 0.35, { { 0.0, A6 * 1.5, 0.012 } } },
        // Two quick rising beeps: the route is set.
        { "route-set", 0.5, 0.4, { { 0.0, C6, 0.06 }, { 0.13, F6, 0.12 } } },
        // Stepping sounds chosen by the route's data: 1 a single chime,
        // 2 a rising pair (a transfer stop), 3 a falling three (the terminus).
        { "step-1", 1.0, 0.45, { { 0.0, E6, 0.3 } } },
        { "step-2", 1.3, 0.45, { { 0.0, C6, 0.3 }, { 0.28, E6, 0.35 } } },
        { "step-3", 1.9, 0.45, { { 0.0, G5, 0.3 }, { 0.3, E5, 0.35 }, { 0.6, C5, 0.5 } } },
        // Before an announcement: four rising notes.
        { "pre-announcement", 1.7, 0.4,
            { { 0.0, F5, 0.3 }, { 0.22, A5, 0.3 }, { 0.44, C6, 0.3 }, { 0.66, F6, 0.55 } } },
    };
    return all;
}

QByteArray render(const Sound &sound)
{
    const int samples = int(sound.seconds * kRate);
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const Strike &s : sound.strikes)
            v += bell(t, s);
        // The end fades to silence, so the file stops without a click.
        const double tail = std::min(1.0, (sound.seconds - t) / std::min(0.05, sound.seconds / 3));
        wavefile::putLe16(
            pcm, quint16(qint16(std::lround(std::clamp(v * sound.gain * tail, -1.0, 1.0) * 32767))));
    }
    return wavefile::fromSamples(pcm, kRate, 1);
}

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s [SOUND] OUT.wav\nSOUND (stop-request when left out):", program);
    for (const Sound &s : sounds())
        std::fprintf(stderr, " %s", s.name);
    std::fputc('\n', stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3)
        return usage(argv[0]);
    const char *name = argc == 3 ? argv[1] : "stop-request";
    const auto found = std::find_if(
        sounds().begin(), sounds().end(), [name](const Sound &s) { return std::strcmp(s.name, name) == 0; });
    if (found == sounds().end())
        return usage(argv[0]);
    const QByteArray wav = render(*found);
    const char *out = argv[argc - 1];
    QFile file(QString::fromLocal8Bit(out));
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) {
        std::fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    return 0;
}
