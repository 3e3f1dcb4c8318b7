#pragma once

#include "core/window/OuterPlacement.h"

class QWidget;

// Places the outer corner of the top-level widget `window` (see
// OuterPlacement) and keeps it there until the window system has framed the
// window, for a few seconds at most, so a drag by the operator is never
// undone. A later placement of the same window replaces one still pending.
void placeOuter(QWidget *window, OuterPlacement::Target target);
void placeOuter(QWidget *window, QPoint outerTopLeft);

// True while a placement of `window` is still settling: the window is not yet
// framed or a move is not yet confirmed. A position read from the window
// meanwhile is not the one it is being given.
bool placementPending(const QWidget *window);
