#pragma once

#include "core/degit/DegitPlatform.h"
#include "core/degit/SegmentShapes.h"

#include <QColor>
#include <QHash>
#include <QPainterPath>
#include <QString>
#include <memory>

class QPainter;

// The digit typefaces "M_DegitA/B/C" as painted seven-segment characters.
// Every character that takes a position advances by exactly the width per
// position of the size class (the character spacing included), so a
// right-aligned value lines up with the eights drawn from the left. The
// decimal point takes no position of its own: it lights the point of the
// position before it, as on a real display.
class SevenSegmentFont {
public:
    // The device's typefaces drew their text box one pixel above the cell's
    // top, so a cell draws its text from there.
    static constexpr int kTextTop = -1;

    SevenSegmentFont(DegitTypeface face, int degitSize, const DegitPlatform &platform);

    // The strokes that show `c`: digits, minus, space, the point, and the
    // letters a seven-segment display can form; 0 for any other character,
    // which lights nothing but still takes its position.
    static quint8 strokesFor(QChar c);

    // Pixels the pen moves after drawing `c`, character spacing included.
    int advance(QChar c) const;
    int width(const QString &text) const;

    // Draws `text` with the top-left of its first position at `origin`.
    void draw(QPainter &painter, QPointF origin, const QString &text, const QColor &color) const;

    const SegmentShapes &shapes() const { return *shapes_; }

private:
    const QPainterPath &glyph(quint8 mask) const;

    std::shared_ptr<const SegmentShapes> shapes_;
    int pitch_;
    mutable QHash<quint8, QPainterPath> glyphs_;
};
