/*
 * Records a peak level for each buffer the mixer produces, and answers where in the stream loud
 * sound lies. The mixer calls postMix, which appends to a preallocated list; buffers() takes a
 * copy, and the static functions search such a copy or one cut from raw bytes by fromRaw.
 */
#include "MixRecorder.h"

#include "sound/Mixer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

int peakOf(const qint16 *samples, int count)
{
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    int peak = 0;
    for (int i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

} // namespace

// The mixer keeps a bare pointer to this object, so uninstall has to come before its destruction.
// Counts are not reset here and run on over a second install.
void MixRecorder::install()
{
    mixer::setPostMix(&MixRecorder::postMix, this);
}

void MixRecorder::uninstall()
{
    mixer::setPostMix(nullptr, nullptr);
}

void MixRecorder::postMix(void *self, std::uint8_t *stream, int len)
{
    auto *r = static_cast<MixRecorder *>(self);
    const int samples = len / int(sizeof(qint16));
    const int frames = samples / mixer::kOutputChannels;
    const int index = r->count_.load(std::memory_order_relaxed);
    const qint64 first = r->frames_.load(std::memory_order_relaxed);
    // Once the list is full, further buffers go unrecorded, but the frame count still advances.
    if (index < kCapacity) {
        r->entries_[index]
            = Buffer { first, frames, peakOf(reinterpret_cast<const qint16 *>(stream), samples) };
        // Published only after the entry is filled, so a reader that sees the new count also sees
        // the whole entry.
        r->count_.store(index + 1, std::memory_order_release);
    }
    r->frames_.store(first + frames, std::memory_order_release);
}

QVector<MixRecorder::Buffer> MixRecorder::buffers() const
{
    const int n = count_.load(std::memory_order_acquire);
    return entries_.mid(0, n);
}

qint64 MixRecorder::loudFramesFrom(const QVector<Buffer> &buffers, qint64 fromFrame)
{
    qint64 loud = 0;
    for (const Buffer &b : buffers) {
        // Buffers count whole and by their start: with fromFrame 1000, one covering frames 960 to
        // 1439 is left out.
        if (b.firstFrame >= fromFrame && b.peak >= kLoud)
            loud += b.frames;
    }
    return loud;
}

qint64 MixRecorder::lastLoudFrame(const QVector<Buffer> &buffers)
{
    for (auto it = buffers.rbegin(); it != buffers.rend(); ++it) {
        if (it->peak >= kLoud)
            return it->firstFrame + it->frames - 1;
    }
    return -1;
}

qint64 MixRecorder::firstLoudFrameFrom(const QVector<Buffer> &buffers, qint64 fromFrame)
{
    for (const Buffer &b : buffers) {
        if (b.firstFrame >= fromFrame && b.peak >= kLoud)
            return b.firstFrame;
    }
    return -1;
}

QVector<MixRecorder::Buffer> MixRecorder::fromRaw(const QByteArray &raw, int channels, int frames)
{
    QVector<Buffer> out;
    // Both factors must be above zero, or the loop would not advance. An incomplete buffer at the
    // end is dropped: 5000 bytes of stereo in buffers of 480 frames, 1920 bytes each, give two,
    // starting at frames 0 and 480.
    const int bytesPerBuffer = frames * channels * int(sizeof(qint16));
    for (int offset = 0; offset + bytesPerBuffer <= raw.size(); offset += bytesPerBuffer) {
        const auto *samples = reinterpret_cast<const qint16 *>(raw.constData() + offset);
        out.append(
            Buffer { offset / (channels * int(sizeof(qint16))), frames, peakOf(samples, frames * channels) });
    }
    return out;
}
