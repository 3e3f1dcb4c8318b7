#pragma once

#include "core/chimei/ChimeiDisplay.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

// Reads lit dots back from a canvas image: every pixel that is not the
// background colour.
namespace dotprobe {

inline QList<QPoint> litPixels(const QImage &canvas, QRgb background, const QRect &area = QRect())
{
    const QRect r = area.isNull() ? canvas.rect() : (area & canvas.rect());
    QList<QPoint> points;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (canvas.pixel(x, y) != background)
                points.append(QPoint(x, y));
    return points;
}

inline QList<QPoint> litPixels(const chimei::ChimeiDisplay &display, const QRect &area = QRect())
{
    return litPixels(display.canvas().image(), olecolor::toQColor(display.backColor()).rgb(), area);
}

// The dots of one glyph cell, relative to its top-left (X, Y).
inline QList<QPoint> cellDots(const chimei::ChimeiDisplay &display, QPoint cell)
{
    QList<QPoint> points;
    for (const QPoint &p : litPixels(display, QRect(cell, QSize(32, 32))))
        points.append(p - cell);
    return points;
}

inline QRect bounds(const QList<QPoint> &points)
{
    QRect r;
    for (const QPoint &p : points)
        r |= QRect(p, QSize(1, 1));
    return r;
}

// A display that draws one glyph cell at (0, 0) on a clean canvas.
inline QList<QPoint> glyphDots(
    chimei::ChimeiDisplay &display, const QString &text, int fontMode, bool bold = false)
{
    display.setFontMode(fontMode);
    display.setFontBold(bold);
    display.SetChimei(QString()); // clears the canvas
    QString cell = text;
    display.DrawDot16(0, 0, cell);
    return cellDots(display, QPoint(0, 0));
}

} // namespace dotprobe
