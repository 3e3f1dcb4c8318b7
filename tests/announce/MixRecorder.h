#pragma once

#include <QByteArray>
#include <QVector>
#include <atomic>
#include <cstdint>

// Watches everything the mixer hands to the audio device: for every buffer
// its first frame and its loudest sample. Entries are written on SDL's audio
// thread and read on the test's thread.
class MixRecorder {
public:
    static constexpr int kLoud = 512; // of 32767: speech, not dither or silence
    struct Buffer {
        qint64 firstFrame;
        int frames;
        int peak;
    };

    void install();
    void uninstall();

    qint64 frames() const { return frames_.load(std::memory_order_acquire); }
    // The buffers mixed so far.
    QVector<Buffer> buffers() const;
    // Frames with a loud sample from `fromFrame` on.
    static qint64 loudFramesFrom(const QVector<Buffer> &buffers, qint64 fromFrame);
    // The last frame in a loud buffer, -1 when none.
    static qint64 lastLoudFrame(const QVector<Buffer> &buffers);
    static qint64 firstLoudFrameFrom(const QVector<Buffer> &buffers, qint64 fromFrame);

    // The same view of a raw file of interleaved signed 16-bit stereo frames
    // (what SDL's disk driver writes), cut into buffers of `frames`.
    static QVector<Buffer> fromRaw(const QByteArray &raw, int channels, int frames);

private:
    static void postMix(void *self, std::uint8_t *stream, int len);

    static constexpr int kCapacity = 1 << 16; // ten minutes of 10 ms buffers
    QVector<Buffer> entries_ = QVector<Buffer>(kCapacity);
    std::atomic<int> count_ { 0 };
    std::atomic<qint64> frames_ { 0 };
};
