#pragma once

#include <QRect>
#include <QRegion>

// A rounded-rectangle region as the window system's round-rect regions
// make it: `rect` with its corners cut by an ellipse of `ellipseWidth` ×
// `ellipseHeight` pixels. A 2 × 2 ellipse takes away the corner pixel.
QRegion roundRectRegion(const QRect &rect, int ellipseWidth, int ellipseHeight);
