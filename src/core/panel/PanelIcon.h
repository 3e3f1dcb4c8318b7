#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

// The window icon: a small fare display, a stop-name column at the left and
// rows of lit fare cells, drawn in code.
namespace panelicon {

// Draws the icon into the square (0, 0)–(side, side) of `painter`: the
// pictures and the vector icon of the desktop's theme are drawn by it too.
void paint(QPainter &painter, int side);

// The icon drawn at `side` × `side` pixels.
QImage render(int side);

// The icon, offering images of 16 to 256 pixels and drawn at any size asked.
QIcon icon();

} // namespace panelicon
