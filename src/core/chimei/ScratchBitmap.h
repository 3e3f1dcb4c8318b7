#pragma once

#include "core/chimei/Typeface.h"

#include <QImage>
#include <QPoint>
#include <QString>

namespace chimei {

class GlyphSource;

// The 16 × 16 bitmap that one glyph cell is drawn into and read back from:
// window background white, window text black, nothing in between.
class ScratchBitmap {
public:
    ScratchBitmap();

    void clear();
    void draw(const GlyphSource &glyphs, const QString &text, QPoint offset, Typeface face, bool bold);
    // A pixel counts as a dot only when it is exactly black.
    bool isDot(int x, int y) const { return image_.pixel(x, y) == kText; }
    const QImage &image() const { return image_; }

    static constexpr QRgb kBackground = 0xFFFFFFFF;
    static constexpr QRgb kText = 0xFF000000;

private:
    QImage image_;
};

} // namespace chimei
