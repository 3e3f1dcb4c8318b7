#pragma once

#include <QIcon>
#include <QImage>

// The window icon: a small fare display, a stop-name column at the left and
// rows of lit fare cells, drawn in code.
namespace panelicon {

// The icon drawn at `side` × `side` pixels.
QImage render(int side);

// The icon, offering images of 16 to 256 pixels and drawn at any size asked.
QIcon icon();

} // namespace panelicon
