#pragma once

#include <QByteArray>
#include <QtEndian>

// PCM WAV files of 16-bit samples, as the program writes them (the sound
// track of a recording, the built-in chime). Header-only, so that a build
// tool with Qt Core alone can use it.
namespace wavefile {

inline void putLe16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

inline void putLe32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The whole file: `samples` (16-bit little-endian, `channels` interleaved)
// behind a header of `rate`.
inline QByteArray fromSamples(const QByteArray &samples, int rate, int channels)
{
    QByteArray wave("RIFF");
    wave.reserve(44 + samples.size());
    putLe32(wave, quint32(36 + samples.size()));
    wave += "WAVEfmt ";
    putLe32(wave, 16);
    putLe16(wave, 1); // PCM
    putLe16(wave, quint16(channels));
    putLe32(wave, quint32(rate));
    putLe32(wave, quint32(rate * channels * 2));
    putLe16(wave, quint16(channels * 2));
    putLe16(wave, 16);
    wave += "data";
    putLe32(wave, quint32(samples.size()));
    return wave + samples;
}

} // namespace wavefile
