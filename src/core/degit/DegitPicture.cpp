/*
 * Turns one recorded digit cell into a bitmap, in a plain look and an LED look. Each look has a
 * fast path that copies cached position tiles and a slow one that fills the outlines. render and
 * renderLed try the tiles first and paint when they get a null image back. Both fast paths rest on
 * litPositions, which folds the text into one stroke mask per position, or gives an empty vector
 * when whole positions cannot reproduce the picture.
 */
#include "core/degit/DegitPicture.h"

#include "core/degit/DegitSizeClass.h"
#include "core/degit/DegitTiles.h"
#include "core/degit/SevenSegmentFont.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Rounds towards negative infinity, where plain division truncates towards zero: -5 over 13 gives
// -1, not 0. A textX left of the cell thus gets a negative position.
int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// A cell's bitmap of `cellSize` logical pixels at the ratio, in one colour.
QImage filledImage(QSize cellSize, qreal devicePixelRatio, const QColor &colour)
{
    // Rounded up so that a partly covered device pixel still exists: 13 logical pixels at ratio
    // 1.25 are 16.25, so 17.
    const QSize device(int(std::ceil(cellSize.width() * devicePixelRatio)),
        int(std::ceil(cellSize.height() * devicePixelRatio)));
    // A negative size becomes 0, which gives a null image; the paint methods test for that before
    // opening a painter.
    QImage image(device.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(colour);
    return image;
}

} // namespace

QImage DegitPicture::render(QSize cellSize, qreal devicePixelRatio) const
{
    if (devicePixelRatio == 1.0 && cellSize == size) {
        QImage composed = composeFromTiles();
        if (!composed.isNull())
            return composed;
    }
    return paint(cellSize, devicePixelRatio);
}

QImage DegitPicture::composeFromTiles() const
{
    // Only a value that stands on the eights' grid is made of whole positions.
    const std::vector<quint8> litStrokes = litPositions();
    // A blank value on the grid gives a vector of zeros, not an empty one, so it is still
    // composed.
    if (litStrokes.empty())
        return {};
    const int pitch = DegitSizeClass::of(degitSize).positionPixels();
    const int positions = int(litStrokes.size());

    QImage image(size, QImage::Format_RGB32);
    const degittiles::Look look { face, degitSize, platform, size.height(), back, unlit, lit };
    for (int k = 0; k < positions; ++k) {
        const QImage tile = degittiles::tile(look, litStrokes[k], k < eights);
        const int bytes = pitch * int(sizeof(QRgb));
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(image.scanLine(y) + k * bytes, tile.constScanLine(y), bytes);
    }
    return image;
}

QImage DegitPicture::paint(QSize cellSize, qreal devicePixelRatio) const
{
    QImage image = filledImage(cellSize, devicePixelRatio, back);
    if (image.isNull() || (eights <= 0 && text.isEmpty()))
        return image;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A cell that has grown since it drew keeps plain background outside the drawn size.
    painter.setClipRect(QRect(QPoint(0, 0), size));
    const SevenSegmentFont font(face, degitSize, platform);
    // Eights beyond the right edge would not show; an unchecked stored Keta
    // must not make every drawing paint thousands of them.
    const int pitch = std::max(font.advance(QLatin1Char('8')), 1);
    // The extra eight covers a position cut by the right edge: a width of 60 at pitch 13 gives 4 +
    // 1 = 5.
    const int visible = std::min(eights, size.width() / pitch + 1);
    font.draw(painter, QPointF(0, SevenSegmentFont::kTextTop),
        QString(std::max(visible, 0), QLatin1Char('8')), unlit);
    font.draw(painter, QPointF(textX, SevenSegmentFont::kTextTop), text, lit);
    return image;
}

// Walks a pen over the text as drawing does, collecting strokes by position. The width must be a
// whole number of pitches and textX a multiple of the pitch, negative ones included.
std::vector<quint8> DegitPicture::litPositions() const
{
    const int pitch = DegitSizeClass::of(degitSize).positionPixels();
    if (size.isEmpty() || size.width() % pitch != 0 || floorDiv(textX, pitch) * pitch != textX)
        return {};
    const int positions = size.width() / pitch;
    std::vector<quint8> litStrokes(std::size_t(positions), 0);
    const SevenSegmentFont font(face, degitSize, platform);
    int pen = textX;
    for (QChar c : text) {
        const quint8 strokes = SevenSegmentFont::strokesFor(c);
        // A point belongs to the position before the pen. With pitch 13 and textX 13, "1.5" puts
        // the 1 and its point in position 1.
        const int k = floorDiv(strokes & segment::Dp ? pen - pitch : pen, pitch);
        // Characters outside the cell are skipped, but the pen still moves past them.
        if (k >= 0 && k < positions) {
            // Two points on one position are painted over each other.
            if (litStrokes[std::size_t(k)] & strokes)
                return {};
            litStrokes[std::size_t(k)] |= strokes;
        }
        pen += font.advance(c);
    }
    return litStrokes;
}

QImage DegitPicture::renderLed(QSize cellSize, qreal devicePixelRatio) const
{
    if (cellSize == size && devicePixelRatio >= 1 && devicePixelRatio == std::floor(devicePixelRatio)) {
        QImage composed = composeLedFromTiles(int(devicePixelRatio));
        if (!composed.isNull())
            return composed;
    }
    return paintLed(cellSize, devicePixelRatio);
}

QImage DegitPicture::composeLedFromTiles(int scale) const
{
    const std::vector<quint8> litStrokes = litPositions();
    if (litStrokes.empty())
        return {};
    // In device pixels here: 13 at scale 2 is 26 pixels, or 104 bytes a row.
    const int pitch = DegitSizeClass::of(degitSize).positionPixels() * scale;
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    const degittiles::Look look { face, degitSize, platform, size.height(), back, unlit, lit };
    for (std::size_t k = 0; k < litStrokes.size(); ++k) {
        const QImage tile = degittiles::ledTile(look, litStrokes[k], int(k) < eights, scale, int(k),
            floorDiv(textX, DegitSizeClass::of(degitSize).positionPixels()));
        // One tile whose glow crosses its edge makes the whole cell fall back to paintLed.
        if (tile.isNull())
            return {};
        const int bytes = pitch * int(sizeof(QRgb));
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(image.scanLine(y) + int(k) * bytes, tile.constScanLine(y), std::size_t(bytes));
    }
    return image;
}

QImage DegitPicture::paintLed(QSize cellSize, qreal devicePixelRatio) const
{
    QImage image = filledImage(cellSize, devicePixelRatio, Qt::black);
    if (image.isNull() || (eights <= 0 && text.isEmpty()))
        return image;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRect(QPoint(0, 0), size));
    const SevenSegmentFont font(face, degitSize, platform);
    const int pitch = std::max(font.advance(QLatin1Char('8')), 1);
    const int visible = std::min(eights, size.width() / pitch + 1);
    painter.setPen(Qt::NoPen);
    font.draw(painter, QPointF(0, SevenSegmentFont::kTextTop),
        QString(std::max(visible, 0), QLatin1Char('8')), degittiles::ledTrace(lit));
    // The glow first, the segments a little to each side, then the segments.
    const QColor glow = degittiles::ledGlow(lit);
    const QPointF at(textX, SevenSegmentFont::kTextTop);
    // The glow is translucent, so overlapping passes add up; the opaque segments must come last to
    // cover it.
    for (const QPointF d : degittiles::kLedGlowOffsets)
        font.draw(painter, at + d, text, glow);
    font.draw(painter, at, text, lit);
    return image;
}
