#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The lamps this program adds to the panel, drawn in the built-in picture's
// style: a dark window in a frame like the fare cells', its legend unlit in
// the cells' unlit colour or lit like a lamp behind the acrylic.
namespace panellamps {

// "小児" and "IC" in the face's top-right corner, above the last column of
// labels: which fares the cells show.
QRect childLampRect();
QRect icLampRect();
// "つぎ とまります" under the cells, at the right of the half-fare note.
QRect stopRequestLampRect();

// The caption strip naming the fares shown (大人現金, 小児IC, …), under the
// cells at the left, in the row of the stop-request lamp and as tall; the
// page indicator ("1/3") between it and that lamp, as wide as a cell.
QRect captionStripRect();
QRect pageIndicatorRect();

QString stopRequestText();
// "2/3": page `at` of `count`.
QString pageIndicatorText(int at, int count);

enum class LampColour { Indicator, StopRequest };

// One lamp filling `rect` of the painter: its frame, window and legend.
// The legends' size of the lamps under the cells.
constexpr int kStripPixelSize = 20;

void paintLamp(
    QPainter &painter, const QRect &rect, const QString &legend, bool lit, int pixelSize, LampColour colour);

} // namespace panellamps
