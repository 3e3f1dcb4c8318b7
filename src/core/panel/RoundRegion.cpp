/*
 * Builds the shape from a full-width middle band plus one-pixel strips for the corner rows, each
 * strip used at the top and again mirrored at the bottom.
 */
#include "core/panel/RoundRegion.h"

#include <QtMath>
#include <algorithm>

QRegion roundRectRegion(const QRect &rect, int ellipseWidth, int ellipseHeight)
{
    if (rect.isEmpty())
        return QRegion();
    const qreal rx = std::clamp(ellipseWidth, 0, rect.width()) / 2.0;
    const qreal ry = std::clamp(ellipseHeight, 0, rect.height()) / 2.0;
    const int cornerRows = qCeil(ry);
    if (rx <= 0 || cornerRows == 0)
        return QRegion(rect);

    // An ellipse as high as a 3-pixel rect gives ry 1.5 and cornerRows 2, so this band is empty
    // and the strips alone make the shape, meeting on the middle row.
    QRegion region(rect.adjusted(0, cornerRows, 0, -cornerRows));
    for (int row = 0; row < cornerRows; ++row) {
        // Measured at the pixel row's outer edge, so the outermost row of
        // even the smallest ellipse loses its corner pixel.
        const qreal fromCentre = (ry - row) / ry;
        const int inset = qRound(rx - rx * qSqrt(std::max<qreal>(0, 1 - fromCentre * fromCentre)));
        const int left = rect.left() + inset;
        const int width = rect.width() - 2 * inset;
        if (width <= 0)
            continue;
        region += QRect(left, rect.top() + row, width, 1);
        region += QRect(left, rect.bottom() - row, width, 1);
    }
    return region;
}
