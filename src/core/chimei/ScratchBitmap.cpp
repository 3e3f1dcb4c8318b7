/*
 * A small square image for GlyphSource to draw into; drawing adds to what is there, so earlier
 * text stays until clear.
 */
#include "core/chimei/ScratchBitmap.h"

#include "core/chimei/ChimeiGeometry.h"
#include "core/chimei/GlyphSource.h"

namespace chimei {

ScratchBitmap::ScratchBitmap()
    : image_(kScratchSize, kScratchSize, QImage::Format_RGB32)
{
    // QImage leaves new pixels uninitialised.
    clear();
}

void ScratchBitmap::clear()
{
    image_.fill(kBackground);
}

void ScratchBitmap::draw(
    const GlyphSource &glyphs, const QString &text, QPoint offset, Typeface face, bool bold)
{
    glyphs.draw(image_, text, offset, face, bold);
}

} // namespace chimei
