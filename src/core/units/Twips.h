#pragma once

#include <QPoint>
#include <QRect>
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

// A window's place: stored in twips, moved to the nearest pixel.
inline QPoint fromPixels(QPoint pixels)
{
    return QPoint(fromPixels(pixels.x()), fromPixels(pixels.y()));
}
inline QPoint roundToPixels(QPoint value)
{
    return QPoint(roundToPixels(value.x()), roundToPixels(value.y()));
}

} // namespace twips

// A control's place as a window's design gives it, in twips.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

namespace twips {

// Every field cut to whole pixels, as the windows' controls are placed.
inline QRect toPixels(const TwipsRect &r)
{
    return QRect(toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height));
}
// Every field to the nearest pixel, for a design whose places are not all
// whole pixels but must line up.
inline QRect roundToPixels(const TwipsRect &r)
{
    return QRect(
        roundToPixels(r.left), roundToPixels(r.top), roundToPixels(r.width), roundToPixels(r.height));
}

} // namespace twips
