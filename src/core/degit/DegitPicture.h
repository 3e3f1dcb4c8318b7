#pragma once

#include "core/degit/DegitPlatform.h"
#include "core/degit/SegmentShapes.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

// What one drawing of a digit cell put into its bitmap: the background, a
// row of unlit eights from the left and the lit text at its place. The
// bitmap is rendered from this at any device pixel ratio, so a high-DPI
// screen shows the same picture sharply, and it stays as it is until the
// cell draws again.
struct DegitPicture {
    QSize size; // of the cell when it drew, in logical pixels
    QColor back;
    QColor unlit;
    QColor lit;
    int eights = 0;
    QString text;
    int textX = 0;
    DegitTypeface face = DegitTypeface::A;
    int degitSize = 0;
    DegitPlatform platform;

    // The bitmap of a cell that is now `cellSize` logical pixels: what lay
    // outside the drawn size shows the background.
    QImage render(QSize cellSize, qreal devicePixelRatio = 1.0) const;

    // The same picture, always filled outline by outline; `render` copies
    // cached positions instead whenever they give the same pixels.
    QImage paint(QSize cellSize, qreal devicePixelRatio = 1.0) const;

    // The same picture as an LED digit module looks ("LED表示"): black
    // behind, the unlit segments a faint trace of the lit colour, the lit
    // ones with a soft glow that stays within a pixel of their outline.
    QImage paintLed(QSize cellSize, qreal devicePixelRatio = 1.0) const;
    // The LED picture, copied from cached positions where they give the
    // same pixels as paintLed.
    QImage renderLed(QSize cellSize, qreal devicePixelRatio = 1.0) const;

private:
    QImage composeFromTiles() const;
    QImage composeLedFromTiles(int scale) const;
    // The strokes lit in each position when the value stands on the grid
    // of the eights and no position is lit twice over; empty otherwise.
    std::vector<quint8> litPositions() const;
};
