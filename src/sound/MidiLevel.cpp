/*
 * Cuts the quiet end off rendered samples, then measures the peak of what is left and scales that
 * part by one gain. The work is done in the caller's buffer, and the shorter length is only
 * reported as a count.
 */
#include "sound/MidiLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace midilevel {

std::size_t audibleLength(const std::int16_t *samples, std::size_t count, int channels)
{
    const std::size_t frame = std::size_t(std::max(channels, 1));
    std::size_t end = count;
    while (end > 0 && std::abs(int(samples[end - 1])) < kSilenceThreshold)
        --end;
    // Keep the frame that holds the last audible sample whole.
    const std::size_t rounded = (end + frame - 1) / frame * frame;
    // In stereo an end of 5 rounds up to 6; the minimum matters when count itself is not whole
    // frames.
    return std::min(rounded, count);
}

double gainFor(int peak)
{
    if (peak <= 0)
        return 1.0;
    // A peak of 8192 gives 2, 1000 is held to 5, and 20000 gives 1, so loud music is never
    // lowered.
    return std::clamp(double(kTargetPeak) / peak, 1.0, kMaxGain);
}

std::size_t shape(std::int16_t *samples, std::size_t count, int channels)
{
    const std::size_t length = audibleLength(samples, count, channels);
    int peak = 0;
    for (std::size_t i = 0; i < length; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    const double gain = gainFor(peak);
    if (gain > 1.0) {
        for (std::size_t i = 0; i < length; ++i)
            samples[i] = std::int16_t(std::lround(samples[i] * gain));
    }
    return length;
}

} // namespace midilevel
