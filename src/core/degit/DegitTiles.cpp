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

} // namespace

namespace degittiles {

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
