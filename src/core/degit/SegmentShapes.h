#pragma once

#include <QPainterPath>
#include <QPointF>
#include <array>

// The typefaces of the digit cells, by `DegitStyle`: 1 is "M_DegitB", 2 is
// "M_DegitC", every other value "M_DegitA".
enum class DegitTypeface {
    A, // upright segments with mitred ends, like a LED display
    B, // heavier segments with round ends, like a lamp or fluorescent tube
    C, // slanted segments, like the italic LED digits of newer displays
};

DegitTypeface degitTypefaceFor(int degitStyle);

// Strokes of a seven-segment digit, named as on LED data sheets:
// a top, b upper right, c lower right, d bottom, e lower left, f upper left,
// g middle, and the decimal point.
namespace segment {
enum : quint8 { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64, Dp = 128 };
constexpr int kCount = 8;
constexpr quint8 kDigitStrokes = A | B | C | D | E | F | G;
} // namespace segment

// The outlines of the strokes of one typeface at one size class, in pixels
// relative to the top-left corner of a character position. A digit stays
// inside its position, and the decimal point sits at the bottom right of the
// position, so a value lines up with the eights under it.
class SegmentShapes {
public:
    SegmentShapes(DegitTypeface face, int degitSize, bool bold);

    // Stroke `index` 0..7 in the order of `segment` (a..g, point).
    const QPainterPath &stroke(int index) const { return strokes_[index]; }
    QPainterPath strokes(quint8 mask) const;

    // A point well inside stroke `index`: where it shows its colour fully.
    QPointF strokeCentre(int index) const { return centres_[index]; }

private:
    std::array<QPainterPath, segment::kCount> strokes_;
    std::array<QPointF, segment::kCount> centres_;
};
