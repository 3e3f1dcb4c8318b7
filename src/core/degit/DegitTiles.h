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

} // namespace degittiles
