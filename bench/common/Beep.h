#pragma once

// The test sound of the latency benchmarks: a short 1 kHz beep at 44.1 kHz
// mono, so that the mixer also has to resample.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cmath>

namespace beep {

constexpr int kSourceRate = 44100;
constexpr int kToneMs = 150;

inline void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

inline bool write(const QString &path)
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

} // namespace beep
