/*
 * Loads a raw recording and measures it window by window. The constructor keeps the left channel
 * only; toneLevel and rms measure one window, and the other methods count or group windows by
 * those levels. Samples after the last whole window are ignored, and a file that cannot be opened
 * leaves no windows, so the counts are zero.
 */
#include "MixRecording.h"

#include "sound/Mixer.h"

#include <QFile>
#include <cmath>

namespace {

constexpr double kAudibleRms = 300;

} // namespace

MixRecording::MixRecording(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray raw = file.readAll();
    const auto *samples = reinterpret_cast<const std::int16_t *>(raw.constData());
    // Whole frames only: the division drops a partial one at the end.
    const int frames = int(raw.size() / (sizeof(std::int16_t) * mixer::kOutputChannels));
    left_.reserve(frames);
    for (int i = 0; i < frames; ++i)
        left_.append(samples[i * mixer::kOutputChannels]);
}

// The caller keeps w below windowCount(); it is not checked here. A steady sine of amplitude 10000
// that fits the window sums to 10000 * 240 over 480 frames, and the factor 2 / 480 gives 10000
// back.
double MixRecording::toneLevel(int w, double hz) const
{
    // Goertzel filter over the window: the magnitude of one frequency bin.
    const double coefficient = 2 * std::cos(2 * M_PI * hz / mixer::kSampleRate);
    double previous = 0;
    double beforePrevious = 0;
    const int first = w * kWindowFrames;
    for (int i = first; i < first + kWindowFrames; ++i) {
        const double current = left_[i] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power
        = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // Rounding can push the power just below zero, and its root would not be a number.
    return 2 * std::sqrt(std::max(power, 0.0)) / kWindowFrames;
}

double MixRecording::rms(int w) const
{
    double sum = 0;
    const int first = w * kWindowFrames;
    for (int i = first; i < first + kWindowFrames; ++i)
        sum += double(left_[i]) * left_[i];
    return std::sqrt(sum / kWindowFrames);
}

QVector<bool> MixRecording::presence(double hz, double threshold) const
{
    QVector<bool> result;
    for (int w = 0; w < windowCount(); ++w)
        result.append(toneLevel(w, hz) > threshold);
    return result;
}

// Three windows with the tone, one without and two with it give 0.03 and 0.02.
QVector<double> MixRecording::runs(double hz) const
{
    QVector<double> result;
    int length = 0;
    for (bool present : presence(hz)) {
        if (present) {
            ++length;
        } else if (length > 0) {
            result.append(length * kWindowSeconds);
            length = 0;
        }
    }
    // Adds a tone still sounding when the recording ends.
    if (length > 0)
        result.append(length * kWindowSeconds);
    return result;
}

int MixRecording::overlapWindows(double hzA, double hzB) const
{
    const QVector<bool> a = presence(hzA);
    const QVector<bool> b = presence(hzB);
    int both = 0;
    for (int w = 0; w < a.size(); ++w)
        both += a[w] && b[w] ? 1 : 0;
    return both;
}

int MixRecording::audibleWindows() const
{
    int count = 0;
    for (int w = 0; w < windowCount(); ++w)
        count += rms(w) > kAudibleRms ? 1 : 0;
    return count;
}
