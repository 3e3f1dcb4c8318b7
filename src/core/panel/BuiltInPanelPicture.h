#pragma once

#include <QImage>
#include <QSize>

class QPainter;

// The panel picture this model ships: the front of the fare display, drawn
// in code so that it stays sharp at any device pixel ratio.
namespace builtinpanel {

// 564 × 234 logical pixels.
QSize size();

// Paints the picture with its top-left corner at the painter's origin, in
// logical pixels.
void paint(QPainter &painter);

// The picture as an image of size() × dpr device pixels, its device pixel
// ratio set to dpr.
QImage render(qreal dpr = 1.0);

} // namespace builtinpanel
