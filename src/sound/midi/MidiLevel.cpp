/*
 * Cuts the quiet end off rendered samples, then scales the rest by one gain taken from their peak.
 */
#include "sound/midi/MidiLevel.h"

#include <algorithm>
#include <cmath>

namespace midilevel {

std::size_t audibleLength(const float *samples, std::size_t count, int channels)
{
    const std::size_t frame = std::size_t(std::max(channels, 1));
    std::size_t end = count;
    while (end > 0 && std::fabs(samples[end - 1]) < kSilence)
        --end;
    // Rounds up to a whole frame: in stereo, end 5 becomes 6.
    const std::size_t rounded = (end + frame - 1) / frame * frame;
    return std::min(rounded, count);
}

double gainFor(float peak)
{
    if (peak <= 0)
        return 1.0;
    // A peak of 0.25 gets gain 2; 0.05 would need 10 but gets 5; 0.8 stays at 1, never lowered.
    return std::clamp(double(kTargetPeak) / peak, 1.0, kMaxGain);
}

std::size_t shape(float *samples, std::size_t count, int channels)
{
    const std::size_t length = audibleLength(samples, count, channels);
    float peak = 0;
    for (std::size_t i = 0; i < length; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    const float gain = float(gainFor(peak));
    for (std::size_t i = 0; i < length; ++i)
        samples[i] *= gain;
    return length;
}

} // namespace midilevel
