/*
 * Draws a miniature fare display as an icon and hands it to Qt through an icon engine, so that a
 * requested size is drawn afresh and not picked from stored bitmaps. The engine's pictures come
 * from render, which calls paint on a transparent square. paint uses a plain drawing below 32
 * pixels and a rounded, antialiased one from 32 up. For a request that is not square, the shorter
 * side counts.
 */
#include "core/panel/PanelIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace panelicon {

namespace {

constexpr int kSides[] = { 16, 24, 32, 48, 64, 128, 256 };
// Drawn on a 32-unit grid, scaled to the requested side; small icons use a
// plainer 16-unit drawing whose parts fall on whole pixels.
constexpr qreal kGrid = 32.0;
constexpr qreal kSmallGrid = 16.0;
constexpr int kSmallBelow = 32;
const QColor kBezel(0xd4, 0xd4, 0xd0);
const QColor kBezelEdge(0x6a, 0x6a, 0x66);
const QColor kFace(0x0a, 0x0a, 0x0a);
const QColor kSlot(0x40, 0x40, 0x40);
const QColor kLit(0xf8, 0xd2, 0x72);
const QColor kNameDots(0xff, 0xc0, 0x80);

void paintSmall(QPainter &p, int side)
{
    // At side 16 one unit is one pixel; at 24 it is 1.5 pixels.
    p.scale(side / kSmallGrid, side / kSmallGrid);
    p.fillRect(QRectF(0, 2, 16, 12), kBezelEdge);
    p.fillRect(QRectF(0, 3, 16, 10), kBezel);
    p.fillRect(QRectF(1, 3, 14, 10), kFace);
    p.fillRect(QRectF(2, 4, 3, 8), kSlot);
    p.fillRect(QRectF(3, 5, 1, 6), kNameDots);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(QRectF(6 + col * 3, 5 + row * 4, 2, 2), kLit);
}

void paintLarge(QPainter &p, int side)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / kGrid, side / kGrid);
    p.setPen(QPen(kBezelEdge, 1));
    p.setBrush(kBezel);
    // The half-unit offset keeps the one-unit pen inside the grid: centred on 0.5, it covers 0 to
    // 1.
    p.drawRoundedRect(QRectF(0.5, 5.5, 31, 21), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kFace);
    p.drawRoundedRect(QRectF(2.5, 7.5, 27, 17), 1.5, 1.5);
    p.setBrush(kSlot);
    p.drawRoundedRect(QRectF(4, 9, 5, 14), 1.5, 1.5);
    p.setBrush(kNameDots);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(5.5, 10.5 + i * 4, 2, 3));
    p.setBrush(kLit);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(11 + col * 6.2, 9.5 + row * 5, 4.8, 3));
}

} // namespace

void paint(QPainter &painter, int side)
{
    painter.save();
    if (side < kSmallBelow)
        paintSmall(painter, side);
    else
        paintLarge(painter, side);
    painter.restore();
}

QImage render(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p, side);
    return image;
}

namespace {

// Each size is drawn when it is asked for and kept by whoever asked: the
// window system takes every offered size once, when the window gets the
// icon, and holding them here would keep them for the whole run.
class PanelIconEngine : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // The target keeps the real side, while the drawing is at least one pixel, as a QImage of
        // side 0 would be null and could not be painted on.
        const int side = qMin(rect.width(), rect.height());
        painter->drawImage(QRect(rect.topLeft(), QSize(side, side)), render(qMax(side, 1)));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return QPixmap::fromImage(render(qMax(qMin(size.width(), size.height()), 1)));
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        // A size of 16 at scale 1.5 is drawn with 24 pixels and marked with ratio 1.5, so it still
        // takes up 16 logical pixels.
        QImage scaled = render(qMax(qRound(qMin(size.width(), size.height()) * scale), 1));
        scaled.setDevicePixelRatio(scale);
        return QPixmap::fromImage(std::move(scaled));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kSides)
            sizes.append(QSize(side, side));
        return sizes;
    }

    // The engine has no state of its own, so a copy draws the same icon.
    QIconEngine *clone() const override { return new PanelIconEngine(*this); }
    QString key() const override { return QStringLiteral("michikaze-panel"); }
};

} // namespace

QIcon icon()
{
    // QIcon takes ownership of the engine.
    return QIcon(new PanelIconEngine);
}

} // namespace panelicon
