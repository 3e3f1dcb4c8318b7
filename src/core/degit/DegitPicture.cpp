/*
 * Turns the record of one drawing into a bitmap. render tries to assemble it from cached position
 * tiles, which needs scale 1, an unchanged cell size and text on the digit grid, and otherwise
 * falls back to paint, which fills the outlines. paintLed is a separate path with its own colours
 * and no tiles. In each path the background comes first, then the unlit eights, then the lit text
 * over them.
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

// Rounds down where C++ division rounds towards zero: -5 by 13 gives -1, not 0. Text starting left
// of the cell thus gets a negative position and is skipped instead of landing on the first one.
int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// A cell's bitmap of `cellSize` logical pixels at the ratio, in one colour.
QImage filledImage(QSize cellSize, qreal devicePixelRatio, const QColor &colour)
{
    // Rounded up so that a fraction of a device pixel is still covered: 13 pixels at ratio 1.25
    // need 17. A negative size becomes 0 below and yields a null image, which the callers test
    // before painting.
    const QSize device(int(std::ceil(cellSize.width() * devicePixelRatio)),
        int(std::ceil(cellSize.height() * devicePixelRatio)));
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
    // Unit of the grid test below: with a pitch of 13, a 52-pixel cell with textX 26 passes, while
    // textX 20 fails and the null image sends render to paint.
    const int pitch = DegitSizeClass::of(degitSize).positionPixels();
    // Only a value that stands on the eights' grid is made of whole positions.
    if (size.isEmpty() || size.width() % pitch != 0 || floorDiv(textX, pitch) * pitch != textX)
        return {};
    const int positions = size.width() / pitch;
    std::vector<quint8> litStrokes(positions, 0);
    const SevenSegmentFont font(face, degitSize, platform);
    int pen = textX;
    for (QChar c : text) {
        const quint8 strokes = SevenSegmentFont::strokesFor(c);
        // A point lights in the position before the pen, beside the digit it follows; with the pen
        // at 26 and a pitch of 13 that is position 1. The masks are combined with OR so that the
        // digit's strokes stay.
        const int k = floorDiv(strokes & segment::Dp ? pen - pitch : pen, pitch);
        if (k >= 0 && k < positions)
            litStrokes[k] |= strokes;
        // Advances for skipped characters too, so the ones after them keep their place.
        pen += font.advance(c);
    }

    QImage image(size, QImage::Format_RGB32);
    const degittiles::Look look { face, degitSize, platform, size.height(), back, unlit, lit };
    for (int k = 0; k < positions; ++k) {
        const QImage tile = degittiles::tile(look, litStrokes[k], k < eights);
        // Tile and image share the 32-bit format, and a tile is exactly one pitch wide, so whole
        // rows can be copied. The positions fill the full width, leaving no pixel of the
        // uninitialised image unset.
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
    // Clips to the size at drawing time, not to cellSize: a cell grown from 52 to 65 pixels keeps
    // 13 columns of plain background.
    painter.setClipRect(QRect(QPoint(0, 0), size));
    const SevenSegmentFont font(face, degitSize, platform);
    // Eights beyond the right edge would not show; an unchecked stored Keta
    // must not make every drawing paint thousands of them.
    const int pitch = std::max(font.advance(QLatin1Char('8')), 1);
    // The extra eight covers a position cut by the right edge: 60 pixels at a pitch of 13 give 4 +
    // 1.
    const int visible = std::min(eights, size.width() / pitch + 1);
    font.draw(painter, QPointF(0, SevenSegmentFont::kTextTop),
        QString(std::max(visible, 0), QLatin1Char('8')), unlit);
    font.draw(painter, QPointF(textX, SevenSegmentFont::kTextTop), text, lit);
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
    // At least 1, because the next line divides by it.
    const int pitch = std::max(font.advance(QLatin1Char('8')), 1);
    const int visible = std::min(eights, size.width() / pitch + 1);
    QColor trace = lit;
    trace.setAlphaF(0.1);
    painter.setPen(Qt::NoPen);
    font.draw(painter, QPointF(0, SevenSegmentFont::kTextTop),
        QString(std::max(visible, 0), QLatin1Char('8')), trace);
    // The glow first, the segments a little to each side, then the segments.
    QColor glow = lit;
    // The four shifted copies add up where they overlap: one gives 22 % of the lit colour, two
    // about 39 %.
    glow.setAlphaF(0.22);
    const QPointF at(textX, SevenSegmentFont::kTextTop);
    for (const QPointF d : { QPointF(-0.7, 0), QPointF(0.7, 0), QPointF(0, -0.7), QPointF(0, 0.7) })
        font.draw(painter, at + d, text, glow);
    // Drawn last at full strength, so the glow remains visible only around the strokes.
    font.draw(painter, at, text, lit);
    return image;
}
