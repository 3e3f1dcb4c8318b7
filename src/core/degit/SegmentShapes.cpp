#include "core/degit/SegmentShapes.h"

#include "core/degit/DegitSizeClass.h"

#include <QTransform>
#include <algorithm>

namespace {

// Where the digit sits in its position, per size class: left inset, width,
// top inset from the text top, height, and the stroke of the bold weight.
// Chosen by eye against the pitch and height of each class so that digits
// keep the 4:7 proportion of LED digits and a clear gap to the next one.
struct ClassFrame {
    double left, width, top, height, boldStroke;
};

ClassFrame classFrame(int degitSize)
{
    switch (degitSize) {
    case 1:
        return { 2, 12, 4, 21, 3 };
    case 2:
        return { 3, 13, 4, 23, 3 };
    case 3:
        return { 2, 7, 2, 12, 2 };
    default:
        return { 2, 9, 3, 16, 2 };
    }
}

constexpr double kRegularStroke = 0.72; // of the bold stroke
constexpr double kLampStroke = 1.25; // typeface B, of the weight's stroke
constexpr double kLampStrokeMax = 0.28; // typeface B, of the digit's width: keeps the counters open
constexpr double kGap = 0.25; // between neighbouring strokes, of the stroke
constexpr double kSlant = 0.12; // typeface C: horizontal run per unit of height

struct Geometry {
    double width, height, t, gap;
    bool rounded;
};

// A horizontal stroke on the centre line y, between the two vertical strokes.
QPainterPath horizontal(const Geometry &g, double y)
{
    const double h = g.t / 2, x0 = h + g.gap, x1 = g.width - h - g.gap;
    QPainterPath p;
    if (g.rounded) {
        p.addRoundedRect(QRectF(x0, y - h, x1 - x0, g.t), h, h);
        return p;
    }
    p.moveTo(x0, y);
    p.lineTo(x0 + h, y - h);
    p.lineTo(x1 - h, y - h);
    p.lineTo(x1, y);
    p.lineTo(x1 - h, y + h);
    p.lineTo(x0 + h, y + h);
    p.closeSubpath();
    return p;
}

// A vertical stroke on the centre line x, in the upper or the lower half.
QPainterPath vertical(const Geometry &g, double x, bool upper)
{
    const double h = g.t / 2;
    const double y0 = upper ? h + g.gap : g.height / 2 + g.gap;
    const double y1 = upper ? g.height / 2 - g.gap : g.height - h - g.gap;
    QPainterPath p;
    if (g.rounded) {
        p.addRoundedRect(QRectF(x - h, y0, g.t, y1 - y0), h, h);
        return p;
    }
    p.moveTo(x, y0);
    p.lineTo(x + h, y0 + h);
    p.lineTo(x + h, y1 - h);
    p.lineTo(x, y1);
    p.lineTo(x - h, y1 - h);
    p.lineTo(x - h, y0 + h);
    p.closeSubpath();
    return p;
}

} // namespace

DegitTypeface degitTypefaceFor(int degitStyle)
{
    switch (degitStyle) {
    case 1:
        return DegitTypeface::B;
    case 2:
        return DegitTypeface::C;
    default:
        return DegitTypeface::A;
    }
}

SegmentShapes::SegmentShapes(DegitTypeface face, int degitSize, bool bold)
{
    const ClassFrame f = classFrame(degitSize);
    const double pitch = DegitSizeClass::of(degitSize).positionPixels();
    double t = f.boldStroke * (bold ? 1.0 : kRegularStroke);
    if (face == DegitTypeface::B)
        t = std::min(t * kLampStroke, std::max(t, f.width * kLampStrokeMax));
    double left = f.left, width = f.width;
    const double slant = face == DegitTypeface::C ? kSlant : 0.0;
    if (slant > 0) {
        // The slanted digit spans half a pixel more on each side than the
        // upright one, its top leaning right.
        left -= 0.5;
        width += 1 - slant * f.height;
    }
    const Geometry g { width, f.height, t, t * kGap, face == DegitTypeface::B };
    const double h = t / 2, mid = g.height / 2;

    strokes_[0] = horizontal(g, h);
    strokes_[1] = vertical(g, width - h, true);
    strokes_[2] = vertical(g, width - h, false);
    strokes_[3] = horizontal(g, g.height - h);
    strokes_[4] = vertical(g, h, false);
    strokes_[5] = vertical(g, h, true);
    strokes_[6] = horizontal(g, mid);
    centres_ = { QPointF(width / 2, h), QPointF(width - h, (h + mid) / 2),
        QPointF(width - h, (mid + g.height - h) / 2), QPointF(width / 2, g.height - h),
        QPointF(h, (mid + g.height - h) / 2), QPointF(h, (h + mid) / 2), QPointF(width / 2, mid) };

    // The point at the bottom right, in the room the pitch leaves after the
    // digit; it shrinks rather than reach into the next position.
    const double room = pitch - (left + width);
    const double size = std::min(t, room);
    const double x = std::min(width + t * kGap, pitch - left - size);
    QPainterPath point;
    const QRectF box(x, g.height - size, size, size);
    if (g.rounded)
        point.addEllipse(box);
    else
        point.addRect(box);
    strokes_[7] = point;
    centres_[7] = box.center();

    QTransform place;
    place.translate(left + slant * g.height, f.top);
    place.shear(-slant, 0);
    for (int i = 0; i < segment::kCount; ++i) {
        strokes_[i] = place.map(strokes_[i]);
        centres_[i] = place.map(centres_[i]);
    }
}

QPainterPath SegmentShapes::strokes(quint8 mask) const
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    for (int i = 0; i < segment::kCount; ++i)
        if (mask & (1u << i))
            p.addPath(strokes_[i]);
    return p;
}
