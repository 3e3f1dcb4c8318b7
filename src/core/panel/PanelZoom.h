#pragma once

#include <QRect>
#include <QSize>
#include <optional>

// The panel window drawn larger: every part is placed and drawn at the zoom,
// so digits, dots and lettering stay sharp instead of being a stretched
// bitmap. Zooms go in quarter steps; at a whole zoom every design pixel
// becomes a square of whole pixels.
namespace panelzoom {

constexpr double kMin = 1.0;
constexpr double kMax = 6.0;
constexpr double kStep = 0.25;

// The nearest step within the range; nothing for a value that is no number.
double snap(double zoom);
// The text form "2.5" to a zoom on a step within the range, else nothing.
std::optional<double> parse(const QString &text);
QString text(double zoom);
// One step up or down (steps > 0 up), kept within the range.
double stepped(double zoom, int steps);
// The largest step at which `design` fits into `available` (at least kMin).
double fitting(QSize design, QSize available);

// A design rectangle at the zoom: its edges, not its size, are rounded, so
// neighbouring parts still meet.
QRect rect(const QRect &design, double zoom);
QPoint point(QPoint design, double zoom);
QSize size(QSize design, double zoom);

} // namespace panelzoom
