#pragma once

// Window sizes and places of the device's layout are given in twips; at 96
// dots per inch 15 twips make one logical pixel.
namespace twips {

constexpr int kPerPixel = 15;

constexpr int toPixels(int value)
{
    return value / kPerPixel;
}
// To the nearest pixel (halves away from zero), for places that must line
// up although not every one of them is a whole pixel.
constexpr int roundToPixels(int value)
{
    return value >= 0 ? (value + kPerPixel / 2) / kPerPixel : -((-value + kPerPixel / 2) / kPerPixel);
}
constexpr int fromPixels(int pixels)
{
    return pixels * kPerPixel;
}

} // namespace twips
