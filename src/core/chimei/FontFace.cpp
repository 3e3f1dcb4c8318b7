#include "core/chimei/FontFace.h"

#include "core/files/SafeFile.h"

#include <QFile>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cmath>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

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
// costs a fraction of a millisecond per glyph. Unpacked once they read as
// fast as plain files.
constexpr qint64 kMaxFontBytes = 64 * 1024 * 1024;

// Unpacks a gzipped file piece by piece into an anonymous file and maps
// that read-only: FreeType reads the tables and the few glyphs a text
// needs, and the pages of the glyphs never drawn stay out of the
// program's memory, as with a plain font file.
std::unique_ptr<UnpackedFont> unpack(const QString &path)
{
    const safefile::OpenResult opened = safefile::openFile(path, kMaxFontBytes);
    if (!opened.problem.ok())
        return nullptr;
    QFile &file = *opened.file;
    const int fd = int(::memfd_create("michikaze-font", MFD_CLOEXEC));
    if (fd < 0)
        return nullptr;
    z_stream z {};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        ::close(fd);
        return nullptr;
    }
    std::vector<unsigned char> in(16 * 1024), out(64 * 1024);
    qint64 total = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (z.avail_in == 0) {
            const qint64 read = file.read(reinterpret_cast<char *>(in.data()), qint64(in.size()));
            if (read <= 0)
                break;
            z.next_in = in.data();
            z.avail_in = uInt(read);
        }
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const size_t produced = out.size() - z.avail_out;
        total += qint64(produced);
        if (total > kMaxFontBytes)
            break;
        for (size_t done = 0; done < produced;) {
            const ssize_t written = ::write(fd, out.data() + done, produced - done);
            if (written <= 0) {
                status = Z_ERRNO;
                break;
            }
            done += size_t(written);
        }
    }
    inflateEnd(&z);
    void *mapped = status == Z_STREAM_END && total > 0 && total <= kMaxFontBytes
        ? ::mmap(nullptr, size_t(total), PROT_READ, MAP_PRIVATE, fd, 0)
        : MAP_FAILED;
    ::close(fd);
    if (mapped == MAP_FAILED)
        return nullptr;
    return std::make_unique<UnpackedFont>(static_cast<const unsigned char *>(mapped), size_t(total));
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
        data_ = unpack(path);
        if (!data_ || FT_New_Memory_Face(library, data_->bytes, FT_Long(data_->size), 0, &face) != 0)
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
    // FreeType keeps the metrics and the code map it has just read in
    // memory of its own: the pages read for them are let go, and read again
    // from the unpacked file only for the glyphs drawn.
    if (data_)
        ::madvise(const_cast<unsigned char *>(data_->bytes), data_->size, MADV_DONTNEED);
}

FontFace::~FontFace()
{
    if (face_)
        FT_Done_Face(face_);
}

UnpackedFont::~UnpackedFont()
{
    ::munmap(const_cast<unsigned char *>(bytes), size);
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
