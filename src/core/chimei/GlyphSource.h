#pragma once

#include "core/chimei/Typeface.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <memory>

namespace chimei {

// The 16-pixel glyphs of the stop-name display. A real LED sign is built
// from a 16-dot bitmap font, so glyphs come from the Shinonome bitmap fonts
// (JIS X 0208 and JIS X 0201), read with FreeType straight from their files.
// A character those fonts lack, or every character when the files are
// missing, falls back to the IPA outline fonts rendered at 16 pixels
// without smoothing. Either way only pure black pixels are drawn.
class GlyphSource {
public:
    struct Files {
        QString bitmapFolder; // holds shnmk16*.pcf.gz and shnm8x16r*.pcf.gz
        QString gothicOutline; // IPA Gothic
        QString minchoOutline; // IPA Mincho
    };
    enum class Origin { BitmapFont, OutlineFont, None };

    // The fonts where Debian installs them.
    static Files standardFiles();
    // One shared source over the standard files, loaded on first use.
    static std::shared_ptr<const GlyphSource> standard();

    explicit GlyphSource(const Files &files);
    ~GlyphSource();
    GlyphSource(const GlyphSource &) = delete;
    GlyphSource &operator=(const GlyphSource &) = delete;

    // Draws `text` left to right in black onto `target`, the top-left of its
    // first character cell at `topLeft`. What falls outside is lost.
    void draw(QImage &target, const QString &text, QPoint topLeft, Typeface face, bool bold) const;

    // Which kind of font draws `character` in `face`.
    Origin originOf(char32_t character, Typeface face, bool bold = false) const;

private:
    class Fonts;
    std::unique_ptr<Fonts> fonts_;
};

} // namespace chimei
