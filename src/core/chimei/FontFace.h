#pragma once

#include <QImage>
#include <QString>
#include <cstddef>
#include <memory>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace chimei {

// A font file unpacked and mapped read-only for as long as a face reads it.
struct UnpackedFont {
    UnpackedFont(const unsigned char *bytes, std::size_t size)
        : bytes(bytes)
        , size(size)
    {
    }
    ~UnpackedFont();
    UnpackedFont(const UnpackedFont &) = delete;
    UnpackedFont &operator=(const UnpackedFont &) = delete;

    const unsigned char *const bytes;
    const std::size_t size;
};

// One font file opened with FreeType at 16 pixels. Bitmap fonts (PCF, BDF)
// are addressed by their own code (JIS X 0208 row and cell, or the JIS X
// 0201 byte); outline fonts by Unicode.
class FontFace {
public:
    FontFace(FT_LibraryRec_ *library, const QString &path, int pixelSize);
    ~FontFace();
    FontFace(const FontFace &) = delete;
    FontFace &operator=(const FontFace &) = delete;

    bool isOpen() const { return face_ != nullptr; }
    bool isBitmap() const { return bitmap_; }

    // The glyph for `code`, 0 when the font lacks it (0 is also the glyph
    // an outline font draws for a missing character).
    unsigned glyphIndex(quint32 code) const;

    // Draws glyph `index` in black with the top-left of its cell at
    // (penX, top) and returns the pen advance. `smear` doubles every pixel
    // one to the right, the way a bitmap is emboldened.
    int draw(QImage &target, unsigned index, int penX, int top, bool smear) const;

private:
    std::unique_ptr<UnpackedFont> data_; // a gzipped font file the face reads from
    FT_FaceRec_ *face_ = nullptr;
    bool bitmap_ = false;
    int ascent_ = 0;
};

} // namespace chimei
