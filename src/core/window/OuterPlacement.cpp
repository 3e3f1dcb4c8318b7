/*
 * Compares the window's corner with the target for its current size and moves it when they differ.
 */
#include "core/window/OuterPlacement.h"

OuterPlacement::OuterPlacement(Window &window, Target target)
    : window_(window)
    , target_(std::move(target))
{
}

bool OuterPlacement::update()
{
    const QRect outer = window_.outer();
    const QPoint wanted = target_(outer.size());
    const bool framed = window_.framed();
    if (outer.topLeft() == wanted)
        return !framed;
    // Moves made before the window is framed don't count towards the limit.
    if (framed && movesWhenFramed_++ >= kMaxMovesWhenFramed)
        return false;
    window_.moveOuter(wanted);
    return true;
}
