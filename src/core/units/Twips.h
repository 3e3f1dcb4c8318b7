#pragma once

// Window sizes and places of the device's layout are given in twips; at 96
// dots per inch 15 twips make one logical pixel.
namespace twips {

constexpr int kPerPixel = 15;

constexpr int toPixels(int value)
{
    return value / kPerPixel;
}
constexpr int fromPixels(int pixels)
{
    return pixels * kPerPixel;
}

} // namespace twips
