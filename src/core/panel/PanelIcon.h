#pragma once

#include <QIcon>
#include <QImage>

// The window icon: a small fare display, a stop-name column at the left and
// rows of lit fare cells, drawn in code.
namespace panelicon {

// The icon drawn at `side` × `side` pixels.
QImage render(int side);

// The icon with images of 16 to 256 pixels.
QIcon icon();

} // namespace panelicon
