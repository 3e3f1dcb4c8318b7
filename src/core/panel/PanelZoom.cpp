/*
 * Keeps zoom factors on multiples of kStep between kMin and kMax, and scales design geometry to
 * whole pixels.
 */
#include "core/panel/PanelZoom.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace panelzoom {

namespace {

int scaled(int v, double zoom)
{
    return int(std::lround(v * zoom));
}

} // namespace

double snap(double zoom)
{
    // Needed first, as clamping would let a NaN through.
    if (!std::isfinite(zoom))
        return kMin;
    return std::clamp(std::round(zoom / kStep) * kStep, kMin, kMax);
}

std::optional<double> parse(const QString &text)
{
    bool ok = false;
    const double zoom = text.trimmed().toDouble(&ok);
    // Text is refused, not corrected: a number that snapping would change gives nothing.
    if (!ok || !std::isfinite(zoom) || zoom < kMin || zoom > kMax || snap(zoom) != zoom)
        return std::nullopt;
    return zoom;
}

QString text(double zoom)
{
    return QString::number(zoom, 'g', 4);
}

double stepped(double zoom, int steps)
{
    return snap(snap(zoom) + steps * kStep);
}

double fitting(QSize design, QSize available)
{
    if (design.isEmpty())
        return kMin;
    const double most
        = std::min(double(available.width()) / design.width(), double(available.height()) / design.height());
    // Rounded down so that the design still fits, except where the space is too small even for
    // kMin.
    return std::clamp(std::floor(most / kStep) * kStep, kMin, kMax);
}

QRect rect(const QRect &design, double zoom)
{
    // Scales the edges, not the width, so adjoining rectangles stay adjoining. At 1.5, left 1 and
    // width 1 give edges 2 and 3, a width of 1.
    const int left = scaled(design.left(), zoom);
    const int top = scaled(design.top(), zoom);
    const int right = scaled(design.left() + design.width(), zoom);
    const int bottom = scaled(design.top() + design.height(), zoom);
    return QRect(left, top, right - left, bottom - top);
}

QPoint point(QPoint design, double zoom)
{
    return QPoint(scaled(design.x(), zoom), scaled(design.y(), zoom));
}

QSize size(QSize design, double zoom)
{
    return QSize(scaled(design.width(), zoom), scaled(design.height(), zoom));
}

} // namespace panelzoom
