#pragma once

#include "core/chimei/ScratchBitmap.h"
#include "core/value/OleColor.h"

#include <QString>
#include <memory>

namespace chimei {

class DotCanvas;
class GlyphSource;

// Draws one glyph cell as dots: the text (in its vertical form) goes into
// the scratch bitmap, and every black pixel there lights one canvas pixel
// on a grid of every second pixel.
class DotGlyphPainter {
public:
    explicit DotGlyphPainter(std::shared_ptr<const GlyphSource> glyphs);

    // The top-left dot lands at (x, y). The long-vowel mark is drawn as a
    // vertical bar and `text` then holds the bar, as callers expect.
    void draw(DotCanvas &canvas, int x, int y, QString &text, int fontMode, bool bold, OleColor color);

    const ScratchBitmap &scratch() const { return scratch_; }

private:
    std::shared_ptr<const GlyphSource> glyphs_;
    ScratchBitmap scratch_;
};

} // namespace chimei
