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

QString stopRequestText();

enum class LampColour { Indicator, StopRequest };

// One lamp filling `rect` of the painter: its frame, window and legend.
void paintLamp(
    QPainter &painter, const QRect &rect, const QString &legend, bool lit, int pixelSize, LampColour colour);

} // namespace panellamps
