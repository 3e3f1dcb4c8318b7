#pragma once

#include "core/units/Twips.h"

// The four size classes of a digit cell. The width per position is the pitch
// of one digit; the cell is `Keta` positions wide and one class height high.
struct DegitSizeClass {
    int pointSize; // size of the device's digit typeface
    int positionTwips;
    int heightTwips;

    constexpr int positionPixels() const { return twips::toPixels(positionTwips); }
    constexpr int heightPixels() const { return twips::toPixels(heightTwips); }

    // DegitSize 1, 2 and 3 are the larger and smaller classes; every other
    // value is the standard class 0.
    static constexpr DegitSizeClass of(int degitSize)
    {
        switch (degitSize) {
        case 1:
            return { 24, 255, 390 };
        case 2:
            return { 27, 285, 435 };
        case 3:
            return { 14, 165, 225 };
        default:
            return { 18, 195, 300 };
        }
    }
};

static_assert(DegitSizeClass::of(0).positionPixels() == 13 && DegitSizeClass::of(0).heightPixels() == 20);
static_assert(DegitSizeClass::of(1).positionPixels() == 17 && DegitSizeClass::of(1).heightPixels() == 26);
static_assert(DegitSizeClass::of(2).positionPixels() == 19 && DegitSizeClass::of(2).heightPixels() == 29);
static_assert(DegitSizeClass::of(3).positionPixels() == 11 && DegitSizeClass::of(3).heightPixels() == 15);
