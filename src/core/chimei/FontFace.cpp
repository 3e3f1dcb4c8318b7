#include "core/chimei/FontFace.h"

#include <QFile>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GZIP_H
#include FT_SYSTEM_H
#include <cmath>
#include <cstdlib>

namespace chimei {
namespace {

const QRgb kInk = qRgb(0, 0, 0);

bool pixelSet(const FT_Bitmap &bitmap, unsigned x, unsigned y)
{
    const unsigned char *row = bitmap.buffer + int(y) * bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return (row[x / 8] >> (7 - x % 8)) & 1;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        return row[x] >= 0x80; // never expected at the mono target; keep edges out
    return false;
}

// The X11 bitmap fonts come gzipped, and FreeType reading them through a
// gzip stream starts decompressing again at every backward seek, which
// costs a fraction of a millisecond per glyph. Decompressed once into
// memory they read as fast as plain files.
constexpr qint64 kMaxFontBytes = 64 * 1024 * 1024;

void *allocate(FT_Memory, long size)
{
    return std::malloc(size_t(size));
}
void release(FT_Memory, void *block)
{
    std::free(block);
}
void *reallocate(FT_Memory, long, long size, void *block)
{
    return std::realloc(block, size_t(size));
}

QByteArray gunzip(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 18 || file.size() > kMaxFontBytes)
        return QByteArray();
    const QByteArray packed = file.readAll();
    // The gzip trailer ends with the unpacked size, modulo 2^32.
    const auto *tail = reinterpret_cast<const unsigned char *>(packed.constData() + packed.size() - 4);
    const quint32 unpackedSize
        = quint32(tail[0]) | quint32(tail[1]) << 8 | quint32(tail[2]) << 16 | quint32(tail[3]) << 24;
    if (unpackedSize == 0 || unpackedSize > kMaxFontBytes)
        return QByteArray();
    QByteArray data(int(unpackedSize), Qt::Uninitialized);
    FT_MemoryRec_ memory { nullptr, allocate, release, reallocate };
    FT_ULong length = unpackedSize;
    if (FT_Gzip_Uncompress(&memory, reinterpret_cast<FT_Byte *>(data.data()), &length,
            reinterpret_cast<const FT_Byte *>(packed.constData()), FT_ULong(packed.size()))
        != 0)
        return QByteArray();
    data.truncate(int(length));
    return data;
}

void plot(QImage &target, int x, int y)
{
    if (x >= 0 && y >= 0 && x < target.width() && y < target.height())
        target.setPixel(x, y, kInk);
}

} // namespace

FontFace::FontFace(FT_LibraryRec_ *library, const QString &path, int pixelSize)
{
    FT_Face face = nullptr;
    if (!library)
        return;
    if (path.endsWith(QLatin1String(".gz"))) {
        data_ = gunzip(path);
        if (data_.isEmpty()
            || FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(data_.constData()),
                   FT_Long(data_.size()), 0, &face)
                != 0)
            return;
    } else if (FT_New_Face(library, QFile::encodeName(path).constData(), 0, &face) != 0) {
        return;
    }
    if (FT_IS_SCALABLE(face)) {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
            FT_Done_Face(face);
            return;
        }
        // Windows puts the text cell's top at the drawing position; split
        // the cell between ascent and descent as the font's design does.
        const double ascender = face->ascender;
        const double total = face->ascender - face->descender;
        ascent_ = total > 0 ? int(std::lround(pixelSize * ascender / total)) : pixelSize;
    } else {
        // Bitmap fonts carry their native encoding only (no Unicode map).
        if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0 || face->num_charmaps < 1
            || FT_Set_Charmap(face, face->charmaps[0]) != 0) {
            FT_Done_Face(face);
            return;
        }
        bitmap_ = true;
        ascent_ = int(face->size->metrics.ascender >> 6);
    }
    face_ = face;
}

FontFace::~FontFace()
{
    if (face_)
        FT_Done_Face(face_);
}

unsigned FontFace::glyphIndex(quint32 code) const
{
    return face_ ? FT_Get_Char_Index(face_, code) : 0;
}

int FontFace::draw(QImage &target, unsigned index, int penX, int top, bool smear) const
{
    if (!face_ || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        return 0;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    const int left = penX + slot->bitmap_left;
    const int y0 = top + ascent_ - slot->bitmap_top;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            if (!pixelSet(bitmap, x, y))
                continue;
            plot(target, left + int(x), y0 + int(y));
            if (smear)
                plot(target, left + int(x) + 1, y0 + int(y));
        }
    }
    return int((slot->advance.x + 32) >> 6);
}

} // namespace chimei
