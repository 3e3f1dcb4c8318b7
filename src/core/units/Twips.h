#pragma once

#include <climits>

// Window sizes and places of the device's layout are given in twips; at 96
// dots per inch 15 twips make one logical pixel.
namespace twips {

constexpr int kPerPixel = 15;

constexpr int toPixels(int value)
{
    return value / kPerPixel;
}
// To the nearest pixel (halves away from zero), for places that must line
// up although not every one of them is a whole pixel. Worked in 64 bits:
// a settings file may hold any 32-bit place, the extremes included.
constexpr int roundToPixels(int value)
{
    const long long v = value;
    return int(v >= 0 ? (v + kPerPixel / 2) / kPerPixel : -((-v + kPerPixel / 2) / kPerPixel));
}
// Saturating, so that a window placed at the extreme twips a file allows
// reads back as that extreme rather than wrapped round to the other side.
constexpr int fromPixels(int pixels)
{
    const long long v = static_cast<long long>(pixels) * kPerPixel;
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

} // namespace twips
