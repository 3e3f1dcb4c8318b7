#pragma once

namespace chimei {

// Where the glyph cells of a name go on the canvas: cell i (from 1) at
// y = firstY + pitch × (i − 1).
struct CellLayout {
    int firstY = 0;
    int pitch = 0;
    int canvasHeight = 0;
    bool scrolls = false;
};

// The layout for a name of `fullCells` byte pairs. `mode` 2 sets two
// characters close together, any other value wide apart.
CellLayout cellLayout(int fullCells, int mode);

} // namespace chimei
