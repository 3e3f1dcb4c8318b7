/*
 * Finds a glyph for each character and draws a line of text with it, trying bitmap fonts first and
 * outline fonts second. GlyphSource hands each character to Fonts::find, which encodes it to code
 * page 932, converts a double-byte code to JIS for the bitmap faces, and uses the Unicode value
 * for the outline face. Font files are opened the first time a slot is asked for and stay cached
 * until the source is destroyed. Drawing and originOf share find, so both settle on the same face.
 */
#include "core/chimei/GlyphSource.h"

#include "core/chimei/ChimeiGeometry.h"
#include "core/chimei/FontFace.h"
#include "core/text/Cp932.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace chimei {
namespace {

const char *const kBitmapFolder = "/usr/share/fonts/X11/misc";
const char *const kGothicOutline = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
const char *const kMinchoOutline = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";

// The bitmap slots come first and in the order of kBitmapNames, because pathOf indexes that array
// by slot. OutlineGothic also gives the array its length, so a new bitmap slot goes before it.
enum Slot {
    KanjiGothic,
    KanjiGothicBold,
    KanjiMincho,
    KanjiMinchoBold,
    Half,
    HalfBold,
    OutlineGothic,
    OutlineMincho,
    SlotCount
};

// Base names of the Shinonome 16-dot fonts; the half-width font (JIS X 0201,
// yen sign and half-width kana included) exists in Gothic only.
const std::array<const char *, OutlineGothic> kBitmapNames { "shnmk16", "shnmk16b", "shnmk16min",
    "shnmk16minb", "shnm8x16r", "shnm8x16rb" };
const std::array<const char *, 3> kBitmapSuffixes { ".pcf.gz", ".pcf", ".bdf" };

// JIS X 0208 row and cell (0x2121..0x7E7E) of a Shift_JIS pair, 0 when the
// pair lies outside that set (user-defined and extension rows included).
quint32 jisCode(unsigned lead, unsigned trail)
{
    if (trail < 0x40 || trail > 0xFC || trail == 0x7F)
        return 0;
    // Each lead byte covers two JIS rows, the first for trails below 0x9F and the second for the
    // rest. 0x8140 gives row 0x22 - 1 = 0x21 and cell 0x21; 0x889F gives row 0x30 and cell 0x21,
    // so 0x3021.
    unsigned row = (lead <= 0x9F ? lead - 0x70 : lead - 0xB0) * 2;
    unsigned cell;
    if (trail < 0x9F) {
        row -= 1;
        // Trail 0x7F is not used, so trails from 0x80 step back one to keep cells contiguous: 0x7E
        // gives 0x5F and 0x80 gives 0x60.
        cell = trail - 0x1F - (trail >= 0x80 ? 1 : 0);
    } else {
        cell = trail - 0x7E;
    }
    if (row < 0x21 || row > 0x7E)
        return 0;
    return quint32(row << 8 | cell);
}

struct Glyph {
    const FontFace *face = nullptr;
    unsigned index = 0;
    bool smear = false; // bold made from the regular face
};

// A bitmap glyph for `code` from the regular or bold slot, bold made by
// smearing when the bold file is missing.
template <typename FaceOf>
Glyph bitmapGlyph(FaceOf faceOf, Slot regular, Slot boldSlot, bool bold, quint32 code)
{
    // A bold face that opens but has no glyph for this code also falls through to the regular
    // face, which is then smeared.
    if (bold) {
        if (const FontFace *face = faceOf(boldSlot)) {
            if (unsigned index = face->glyphIndex(code))
                return { face, index, false };
        }
    }
    if (const FontFace *face = faceOf(regular)) {
        if (unsigned index = face->glyphIndex(code))
            return { face, index, bold };
    }
    return {};
}

} // namespace

// Owns the FreeType library and one lazily opened face per slot; the pointers it hands out stay
// valid as long as it lives.
class GlyphSource::Fonts {
public:
    explicit Fonts(const Files &files)
        : files_(files)
    {
        if (FT_Init_FreeType(&library_) != 0)
            library_ = nullptr;
    }
    ~Fonts()
    {
        // Faces must go before the library: FT_Done_FreeType discards the faces still open in it,
        // which would leave the FontFace objects with dangling handles.
        for (auto &f : faces_)
            f.reset();
        if (library_)
            FT_Done_FreeType(library_);
    }

    const FontFace *face(Slot slot)
    {
        // The flag is set whatever the outcome, so a font that is absent or fails to open is tried
        // once and then stays null.
        if (!tried_[slot]) {
            tried_[slot] = true;
            const QString path = pathOf(slot);
            if (!path.isEmpty()) {
                faces_[slot] = std::make_unique<FontFace>(library_, path, kScratchSize);
                if (!faces_[slot]->isOpen())
                    faces_[slot].reset();
            }
        }
        return faces_[slot].get();
    }

    Glyph find(char32_t character, Typeface typeface, bool bold)
    {
        const bool gothic = typeface == Typeface::Gothic;
        auto faceOf = [this](Slot slot) { return face(slot); };
        int unencodable = -1;
        const QByteArray sjis = cp932::encode(QString::fromUcs4(&character, 1), &unencodable);
        // A Mincho single byte enters neither branch and goes straight to the outline font, as
        // does a pair for which jisCode returns 0.
        if (unencodable < 0 && sjis.size() == 2) {
            if (const quint32 jis = jisCode(uchar(sjis[0]), uchar(sjis[1]))) {
                const Glyph g = bitmapGlyph(faceOf, gothic ? KanjiGothic : KanjiMincho,
                    gothic ? KanjiGothicBold : KanjiMinchoBold, bold, jis);
                if (g.face)
                    return g;
            }
        } else if (unencodable < 0 && sjis.size() == 1 && gothic) {
            const Glyph g = bitmapGlyph(faceOf, Half, HalfBold, bold, uchar(sjis[0]));
            if (g.face)
                return g;
        }
        // The outline font draws what the bitmap fonts lack, its own
        // missing-character box included.
        if (const FontFace *outline = face(gothic ? OutlineGothic : OutlineMincho))
            return { outline, outline->glyphIndex(quint32(character)), bold };
        return {};
    }

private:
    QString pathOf(Slot slot) const
    {
        if (slot == OutlineGothic)
            return files_.gothicOutline;
        if (slot == OutlineMincho)
            return files_.minchoOutline;
        const QDir folder(files_.bitmapFolder);
        // The first suffix that names an existing file wins, so a compressed PCF is preferred to a
        // plain PCF or BDF. An empty result leaves the slot without a face.
        for (const char *suffix : kBitmapSuffixes) {
            const QString path = folder.filePath(QLatin1String(kBitmapNames[slot]) + QLatin1String(suffix));
            if (QFileInfo(path).isFile())
                return path;
        }
        return QString();
    }

    Files files_;
    FT_Library library_ = nullptr;
    std::array<std::unique_ptr<FontFace>, SlotCount> faces_;
    std::array<bool, SlotCount> tried_ {};
};

GlyphSource::Files GlyphSource::standardFiles()
{
    return { QString::fromLatin1(kBitmapFolder), QString::fromLatin1(kGothicOutline),
        QString::fromLatin1(kMinchoOutline) };
}

std::shared_ptr<const GlyphSource> GlyphSource::standard()
{
    static const std::shared_ptr<const GlyphSource> source = std::make_shared<GlyphSource>(standardFiles());
    return source;
}

GlyphSource::GlyphSource(const Files &files)
    : fonts_(std::make_unique<Fonts>(files))
{
}

GlyphSource::~GlyphSource() = default;

void GlyphSource::draw(QImage &target, const QString &text, QPoint topLeft, Typeface face, bool bold) const
{
    int pen = topLeft.x();
    // Converting to UCS-4 joins surrogate pairs, so each pass handles one whole character. One
    // without a face is skipped and the pen stays put.
    for (const char32_t character : text.toUcs4()) {
        const Glyph glyph = fonts_->find(character, face, bold);
        if (glyph.face)
            pen += glyph.face->draw(target, glyph.index, pen, topLeft.y(), glyph.smear);
    }
}

// The missing-character box of an outline face also counts as OutlineFont; None means that no face
// could be opened for the character.
GlyphSource::Origin GlyphSource::originOf(char32_t character, Typeface face, bool bold) const
{
    const Glyph glyph = fonts_->find(character, face, bold);
    if (!glyph.face)
        return Origin::None;
    return glyph.face->isBitmap() ? Origin::BitmapFont : Origin::OutlineFont;
}

} // namespace chimei
