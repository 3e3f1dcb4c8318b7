#include "core/degit/DegitPicture.h"

#include "core/degit/SevenSegmentFont.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

namespace {
// The device's typefaces drew their text box one pixel above the cell's top.
constexpr int kTextTop = -1;
} // namespace

QImage DegitPicture::render(QSize cellSize, qreal devicePixelRatio) const
{
    const QSize device(int(std::ceil(cellSize.width() * devicePixelRatio)),
        int(std::ceil(cellSize.height() * devicePixelRatio)));
    QImage image(device.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(back);
    if (image.isNull() || (eights <= 0 && text.isEmpty()))
        return image;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setClipRect(QRect(QPoint(0, 0), size));
    const SevenSegmentFont font(face, degitSize, platform);
    // Eights beyond the right edge would not show; an unchecked stored Keta
    // must not make every drawing paint thousands of them.
    const int pitch = std::max(font.advance(QLatin1Char('8')), 1);
    const int visible = std::min(eights, size.width() / pitch + 1);
    font.draw(painter, QPointF(0, kTextTop), QString(std::max(visible, 0), QLatin1Char('8')), unlit);
    font.draw(painter, QPointF(textX, kTextTop), text, lit);
    return image;
}
