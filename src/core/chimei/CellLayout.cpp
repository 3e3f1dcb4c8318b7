/*
 * Takes fixed positions for names of up to six cells, which stand still, and computes the canvas
 * height of longer ones, which scroll.
 */
#include "core/chimei/CellLayout.h"

#include "core/chimei/ChimeiGeometry.h"

#include <algorithm>

namespace chimei {
namespace {

constexpr int kCloseMode = 2;

} // namespace

CellLayout cellLayout(int fullCells, int mode)
{
    // Still layouts spread one to six 31-pixel glyphs over the display.
    switch (fullCells) {
    case 0:
        return { 0, 0, kStillCanvasHeight, false };
    case 1:
        return { 80, 0, kStillCanvasHeight, false };
    case 2:
        // Mode 2 puts the glyphs at 48 and 112, leaving 33 pixels between them; otherwise they
        // stand at 32 and 128 with 65 between.
        return mode == kCloseMode ? CellLayout { 48, 64, kStillCanvasHeight, false }
                                  : CellLayout { 32, 96, kStillCanvasHeight, false };
    case 3:
        return { 16, 64, kStillCanvasHeight, false };
    case 4:
        return { 8, 48, kStillCanvasHeight, false };
    case 5:
        return { 4, 38, kStillCanvasHeight, false };
    case 6:
        return { 0, 32, kStillCanvasHeight, false };
    default:
        break;
    }
    // Multiplied in 64 bits so that the cap sees the true product: 1024 cells need 32768 rows and
    // get 32767.
    const long long height = static_cast<long long>(kScrollCellPitch) * fullCells;
    return { 0, kScrollCellPitch, int(std::min<long long>(height, kMaxCanvasHeight)), true };
}

} // namespace chimei
