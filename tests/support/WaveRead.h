#pragma once

// A decoded sound track read back, for tests that check where it is heard.

#include "support/FileBytes.h"
#include "support/ProgramRun.h"

#include <QString>
#include <QVector>
#include <algorithm>
#include <cstdlib>

namespace testsupport {

// The sound track: 48 kHz 16-bit stereo, the peak of each channel pair.
struct Wave {
    int rate = 0;
    int channels = 0;
    QVector<int> peaks; // per stereo frame
};

inline Wave readWave(const QString &path)
{
    const QByteArray b = readAll(path);
    Wave w;
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt ")
        return w;
    const auto le16 = [&b](int at) { return qint16(quint8(b[at]) | quint8(b[at + 1]) << 8); };
    w.channels = le16(22);
    w.rate = int(quint16(le16(24))) | int(quint16(le16(26))) << 16;
    // The samples are in the "data" chunk, after whichever chunks a writer adds.
    int at = 12;
    while (at + 8 <= b.size() && b.mid(at, 4) != "data")
        at += 8 + int(quint16(le16(at + 4))) + (int(quint16(le16(at + 6))) << 16);
    for (at += 8; at + 3 < b.size(); at += 4)
        w.peaks << std::max(std::abs(int(le16(at))), std::abs(int(le16(at + 2))));
    return w;
}

inline int peakBetween(const Wave &w, qint64 fromMs, qint64 toMs)
{
    int peak = 0;
    for (qint64 f = fromMs * w.rate / 1000; f < toMs * w.rate / 1000 && f < w.peaks.size(); ++f)
        peak = std::max(peak, w.peaks[int(f)]);
    return peak;
}

// The sound track of `video`, decoded by FFmpeg's own tool into `wave`
// (48 kHz 16-bit stereo); empty when it could not be.
inline Wave soundTrackOf(const QString &video, const QString &wave)
{
    const ProgramRun decoded = runProgram("ffmpeg",
        { "-v", "error", "-y", "-i", video, "-vn", "-ac", "2", "-ar", "48000", "-c:a", "pcm_s16le", wave });
    return decoded.exitCode == 0 ? readWave(wave) : Wave();
}

} // namespace testsupport
