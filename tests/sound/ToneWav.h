#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <vector>

// Writes test sounds as 16-bit mono PCM wave files: a run of sine tones, so
// that the mix can be searched for each part by its frequency.
namespace tonewav {

constexpr int kRate = 22050;
constexpr int kAmplitude = 10000;

struct Tone {
    double hz;
    int ms;
};

inline void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

inline QByteArray bytes(const std::vector<Tone> &tones)
{
    QByteArray pcm;
    for (const Tone &tone : tones) {
        const int count = tone.ms * kRate / 1000;
        for (int i = 0; i < count; ++i) {
            const double value = kAmplitude * std::sin(2 * M_PI * tone.hz * i / kRate);
            appendLe(pcm, quint32(quint16(qint16(std::lround(value)))), 2);
        }
    }
    QByteArray wav("RIFF");
    appendLe(wav, quint32(36 + pcm.size()), 4);
    wav.append("WAVEfmt ");
    appendLe(wav, 16, 4); // format chunk size
    appendLe(wav, 1, 2); // PCM
    appendLe(wav, 1, 2); // mono
    appendLe(wav, kRate, 4);
    appendLe(wav, kRate * 2, 4); // bytes per second
    appendLe(wav, 2, 2); // bytes per frame
    appendLe(wav, 16, 2); // bits per sample
    wav.append("data");
    appendLe(wav, quint32(pcm.size()), 4);
    return wav + pcm;
}

inline bool write(const QString &path, const std::vector<Tone> &tones)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes(tones)) >= 0;
}

} // namespace tonewav
