#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

// What the disk audio driver wrote: the raw mix, 16-bit stereo at the mixer's
// rate, cut into 10 ms windows and searched for tones.
class MixRecording {
public:
    static constexpr int kWindowFrames = 480;
    static constexpr double kWindowSeconds = 0.01;

    explicit MixRecording(const QString &path);

    bool isEmpty() const { return left_.isEmpty(); }
    int windowCount() const { return int(left_.size() / kWindowFrames); }

    // The amplitude of the sine at `hz` in window `w` of the left channel.
    double toneLevel(int w, double hz) const;
    double rms(int w) const;

    // Per window: is the tone there (level above `threshold`)?
    QVector<bool> presence(double hz, double threshold = kPresent) const;
    // Maximal runs of windows holding the tone, as lengths in seconds.
    QVector<double> runs(double hz) const;
    // Windows holding both tones.
    int overlapWindows(double hzA, double hzB) const;
    // Windows whose level is clearly above silence, whatever the sound.
    int audibleWindows() const;

    static constexpr double kPresent = 1500;

private:
    QVector<std::int16_t> left_;
};
