/*
 * Paints text as seven-segment characters: a character becomes a bit mask of strokes, the mask
 * becomes an outline, and the outline is filled at a pen that moves by whole positions. The stroke
 * outlines come from one table shared by the fonts of the same typeface, size class and weight,
 * while each font keeps its own table of outlines joined per mask. Measuring and drawing both step
 * by advance(), so a measured width is the distance the pen travels.
 */
#include "core/degit/SevenSegmentFont.h"

#include "core/degit/DegitSizeClass.h"

#include <QPainter>
#include <map>
#include <tuple>

namespace {

using namespace segment;

// Shapes are built once per typeface, size and weight; the cells draw on the
// user-interface thread only.
std::shared_ptr<const SegmentShapes> sharedShapes(DegitTypeface face, int degitSize, bool bold)
{
    // The table holds a shared pointer of its own, so shapes stay built after the last font using
    // them is gone.
    static std::map<std::tuple<int, int, bool>, std::shared_ptr<const SegmentShapes>> cache;
    // Sizes outside 1..3 fold to 0 before the lookup, so 7 and -1 share one entry.
    const int sizeClass = (degitSize >= 1 && degitSize <= 3) ? degitSize : 0;
    // A new key gets a null pointer here, and the reference lets the line below fill that entry in
    // place.
    auto &slot = cache[{ int(face), sizeClass, bold }];
    if (!slot)
        slot = std::make_shared<const SegmentShapes>(face, sizeClass, bold);
    return slot;
}

} // namespace

SevenSegmentFont::SevenSegmentFont(DegitTypeface face, int degitSize, const DegitPlatform &platform)
    : shapes_(sharedShapes(face, degitSize, platform.bold))
    , pitch_(DegitSizeClass::of(degitSize).positionPixels())
{
}

// Case matters for C, G, H, I, O and U, which have two shapes; other letters look the same in both
// cases. The point is the sole character whose mask has Dp, and it has no other stroke, which draw
// relies on to tell it apart.
quint8 SevenSegmentFont::strokesFor(QChar c)
{
    switch (c.unicode()) {
    case '0':
    case 'O':
        return A | B | C | D | E | F;
    case '1':
        return B | C;
    case '2':
        return A | B | D | E | G;
    case '3':
        return A | B | C | D | G;
    case '4':
        return B | C | F | G;
    case '5':
    case 'S':
    case 's':
        return A | C | D | F | G;
    case '6':
        return A | C | D | E | F | G;
    case '7':
        return A | B | C;
    case '8':
        return kDigitStrokes;
    case '9':
        return A | B | C | D | F | G;
    case '-':
        return G;
    case '_':
        return D;
    case '=':
        return D | G;
    case '.':
        return Dp;
    case 'A':
    case 'a':
        return A | B | C | E | F | G;
    case 'B':
    case 'b':
        return C | D | E | F | G;
    case 'C':
        return A | D | E | F;
    case 'c':
        return D | E | G;
    case 'D':
    case 'd':
        return B | C | D | E | G;
    case 'E':
    case 'e':
        return A | D | E | F | G;
    case 'F':
    case 'f':
        return A | E | F | G;
    case 'G':
        return A | C | D | E | F;
    case 'g':
        return A | B | C | D | F | G;
    case 'H':
        return B | C | E | F | G;
    case 'h':
        return C | E | F | G;
    case 'I':
        return E | F;
    case 'i':
        return E;
    case 'J':
    case 'j':
        return B | C | D | E;
    case 'L':
    case 'l':
        return D | E | F;
    case 'N':
    case 'n':
        return C | E | G;
    case 'o':
        return C | D | E | G;
    case 'P':
    case 'p':
        return A | B | E | F | G;
    case 'Q':
    case 'q':
        return A | B | C | F | G;
    case 'R':
    case 'r':
        return E | G;
    case 'T':
    case 't':
        return D | E | F | G;
    case 'U':
        return B | C | D | E | F;
    case 'u':
        return C | D | E;
    case 'Y':
    case 'y':
        return B | C | D | F | G;
    default:
        return 0;
    }
}

int SevenSegmentFont::advance(QChar c) const
{
    // The typeface's own advance is the pitch less the character spacing the
    // surface adds (the point's is minus the spacing), so the pen moves by
    // whole positions whatever the platform's spacing.
    return c == QLatin1Char('.') ? 0 : pitch_;
}

int SevenSegmentFont::width(const QString &text) const
{
    int w = 0;
    for (QChar c : text)
        w += advance(c);
    return w;
}

// Joins the strokes of a mask on first use and keeps the path. The reference points into the hash,
// which a later insertion may rearrange, so use it before asking for another mask.
const QPainterPath &SevenSegmentFont::glyph(quint8 mask) const
{
    auto it = glyphs_.find(mask);
    if (it == glyphs_.end())
        it = glyphs_.insert(mask, shapes_->strokes(mask));
    return *it;
}

void SevenSegmentFont::draw(QPainter &painter, QPointF origin, const QString &text, const QColor &color) const
{
    // With a pitch of 10 and an origin at x = 0, "1.5" puts the 1 at 0 and moves the pen to 10;
    // the point is drawn back at 0 and moves nothing, so the 5 lands at 10.
    QPointF pen = origin;
    for (QChar c : text) {
        const quint8 mask = strokesFor(c);
        if (mask & Dp) {
            // Lights the point of the position just drawn.
            painter.fillPath(glyph(mask).translated(pen.x() - pitch_, pen.y()), color);
        } else if (mask) {
            painter.fillPath(glyph(mask).translated(pen), color);
        }
        pen.rx() += advance(c);
    }
}
