#pragma once

#include "core/degit/DegitPlatform.h"
#include "core/degit/SegmentShapes.h"

#include <QColor>
#include <QImage>

// Pictures of one character position at scale 1: the background, the unlit
// eight and the lit strokes over it. A fare panel redraws two dozen cells at
// every stop; copying a few small cached pictures costs far less than
// filling the outlines again, and gives the same pixels, because every
// stroke stays inside its position and positions sit on whole pixels.
namespace degittiles {

struct Look {
    DegitTypeface face;
    int degitSize;
    DegitPlatform platform;
    int height; // of the cell, in pixels
    QColor back, unlit, lit;
};

// `lit` strokes (segment bits, the point included) over the unlit eight
// when `withEight`, otherwise over the bare background.
QImage tile(const Look &look, quint8 lit, bool withEight);

// The same position in the LED look at a whole device scale: black, the
// eight's faint trace, the lit strokes' glow and the lit strokes, painted as
// an LED cell paints them; `look.back` and `look.unlit` are not used. Null
// when the glow reaches past the position, where copying would not give
// the pixels painting gives.
// Position `k` of a cell whose value starts at position `first`.
QImage ledTile(const Look &look, quint8 lit, bool withEight, int scale, int k, int first);

// The colours of the LED look, from the lit colour.
QColor ledTrace(const QColor &lit);
QColor ledGlow(const QColor &lit);
// Where the glow lies around the lit strokes, in pixels of the cell.
extern const QPointF kLedGlowOffsets[4];

} // namespace degittiles
