#include "core/degit/DegitTiles.h"

#include "core/degit/DegitSizeClass.h"
#include "core/degit/SevenSegmentFont.h"

#include <QPainter>
#include <map>
#include <tuple>

namespace {

// Enough for every character of a few colour schemes; the cache starts
// afresh when the colours keep changing.
constexpr int kMaxTiles = 2048;

using TileKey = std::tuple<int, int, bool, int, QRgb, QRgb, QRgb, quint8, bool>;
using LedTileKey = std::tuple<int, int, bool, int, QRgb, quint8, bool, int, int, int>;

// What a tile shows, painted as a cell paints a value: the eight, then the
// lit strokes, then the point.
void paintPosition(QPainter &painter, const degittiles::Look &look, quint8 lit, bool withEight)
{
    const SevenSegmentFont font(look.face, look.degitSize, look.platform);
    const QPointF origin(0, SevenSegmentFont::kTextTop);
    if (withEight)
        font.draw(painter, origin, QStringLiteral("8"), look.unlit);
    const SegmentShapes &shapes = font.shapes();
    if (lit & segment::kDigitStrokes)
        painter.fillPath(shapes.strokes(lit & segment::kDigitStrokes).translated(origin), look.lit);
    if (lit & segment::Dp)
        painter.fillPath(shapes.strokes(segment::Dp).translated(origin), look.lit);
}

// Position `k` of an LED cell whose value starts at position `first`,
// painted as the cell paints it, each outline at the very coordinates the
// cell's pen reaches it by: the trace of the eight, the glow of the lit
// strokes at each offset, then the strokes; each time the digit's strokes
// before the point, as the characters come.
void paintLedPosition(
    QPainter &painter, const degittiles::Look &look, quint8 lit, bool withEight, int k, int first)
{
    const SevenSegmentFont font(look.face, look.degitSize, look.platform);
    const int pitch = DegitSizeClass::of(look.degitSize).positionPixels();
    if (withEight)
        font.draw(painter, QPointF(k * pitch, SevenSegmentFont::kTextTop), QStringLiteral("8"),
            degittiles::ledTrace(look.lit));
    const SegmentShapes &shapes = font.shapes();
    const auto strokes = [&](QPointF at, const QColor &colour) {
        QPointF pen = at;
        for (int step = first; step < k; ++step)
            pen.rx() += pitch;
        if (lit & segment::kDigitStrokes)
            painter.fillPath(shapes.strokes(lit & segment::kDigitStrokes).translated(pen), colour);
        if (lit & segment::Dp) {
            // The point comes with the next character, a position on.
            if (k >= first)
                pen.rx() += pitch;
            painter.fillPath(shapes.strokes(segment::Dp).translated(pen.x() - pitch, pen.y()), colour);
        }
    };
    const QPointF at(first * pitch, SevenSegmentFont::kTextTop);
    for (const QPointF d : degittiles::kLedGlowOffsets)
        strokes(at + d, degittiles::ledGlow(look.lit));
    strokes(at, look.lit);
}

} // namespace

namespace degittiles {

const QPointF kLedGlowOffsets[4] = { QPointF(-0.7, 0), QPointF(0.7, 0), QPointF(0, -0.7), QPointF(0, 0.7) };

QColor ledTrace(const QColor &lit)
{
    QColor trace = lit;
    trace.setAlphaF(0.1);
    return trace;
}

QColor ledGlow(const QColor &lit)
{
    QColor glow = lit;
    glow.setAlphaF(0.22);
    return glow;
}

QImage ledTile(const Look &look, quint8 lit, bool withEight, int scale, int k, int first)
{
    static std::map<LedTileKey, QImage> cache;
    if (!lit)
        first = 0;
    const LedTileKey key { int(look.face), look.degitSize, look.platform.bold, look.height, look.lit.rgb(),
        lit, withEight, scale, k, first };
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    if (cache.size() >= kMaxTiles)
        cache.clear();

    // Painted where the cell paints it, with a position more on the right:
    // a glow that reaches past the position would mix with its neighbour's,
    // so no tile is made of it.
    const int pitch = DegitSizeClass::of(look.degitSize).positionPixels();
    QImage wide((k + 2) * pitch * scale, look.height * scale, QImage::Format_RGB32);
    wide.setDevicePixelRatio(scale);
    wide.fill(Qt::black);
    QPainter painter(&wide);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    paintLedPosition(painter, look, lit, withEight, k, first);
    painter.end();
    const QRect inside(k * pitch * scale, 0, pitch * scale, wide.height());
    bool apart = true;
    for (int y = 0; y < wide.height() && apart; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(wide.constScanLine(y));
        for (int x = 0; x < wide.width() && apart; ++x)
            apart = inside.contains(x, y) || row[x] == qRgb(0, 0, 0);
    }
    QImage image;
    if (apart) {
        image = wide.copy(inside);
        image.setDevicePixelRatio(scale);
    }
    cache.emplace(key, image);
    return image;
}

QImage tile(const Look &look, quint8 lit, bool withEight)
{
    static std::map<TileKey, QImage> cache;
    const TileKey key { int(look.face), look.degitSize, look.platform.bold, look.height, look.back.rgb(),
        look.unlit.rgb(), look.lit.rgb(), lit, withEight };
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    if (cache.size() >= kMaxTiles)
        cache.clear();

    QImage image(DegitSizeClass::of(look.degitSize).positionPixels(), look.height, QImage::Format_RGB32);
    image.fill(look.back);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    paintPosition(painter, look, lit, withEight);
    painter.end();
    cache.emplace(key, image);
    return image;
}

} // namespace degittiles
