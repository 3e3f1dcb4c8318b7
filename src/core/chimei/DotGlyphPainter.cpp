/*
 * Draws in two passes: the text's vertical form goes to the scratch bitmap, whose dots are then
 * plotted straight or transposed.
 */
#include "core/chimei/DotGlyphPainter.h"

#include "core/chimei/ChimeiGeometry.h"
#include "core/chimei/DotCanvas.h"
#include "core/chimei/FontModeRule.h"
#include "core/chimei/GlyphSource.h"
#include "core/chimei/VerticalForms.h"

namespace chimei {

DotGlyphPainter::DotGlyphPainter(std::shared_ptr<const GlyphSource> glyphs)
    : glyphs_(std::move(glyphs))
{
}

void DotGlyphPainter::draw(
    DotCanvas &canvas, int x, int y, QString &text, int fontMode, bool bold, OleColor color)
{
    // Cleared before the early return, so that an empty cell does not leave the previous glyph in
    // scratch().
    scratch_.clear();
    if (text.isEmpty())
        return;
    const VerticalForm form = verticalFormOf(text, fontMode);
    text = form.text;
    // The face follows the substituted character, not the one passed in.
    const Typeface face = typefaceFor(fontMode, characterCode(form.text));
    if (glyphs_)
        scratch_.draw(*glyphs_, form.text, form.offset, face, bold);
    for (int i = 0; i < kScratchSize; ++i) {
        for (int j = 0; j < kScratchSize; ++j) {
            if (!scratch_.isDot(i, j))
                continue;
            // Swapping the axes mirrors the glyph on its diagonal: dot (3, 5) lands at (x + 10, y
            // + 6) instead of (x + 6, y + 10).
            if (form.transposed)
                canvas.plot(x + kDotPitch * j, y + kDotPitch * i, color);
            else
                canvas.plot(x + kDotPitch * i, y + kDotPitch * j, color);
        }
    }
}

} // namespace chimei
