#pragma once

#include "core/units/Twips.h"

#include <QSize>

// Sizes of the stop-name display, in pixels unless a name says twips.
namespace chimei {

// The control as the panel places it: 525 × 2880 twips.
constexpr int kControlWidthTwips = 525;
constexpr int kControlHeightTwips = 2880;
constexpr QSize kControlSize { twips::toPixels(kControlWidthTwips), twips::toPixels(kControlHeightTwips) };

// The viewport as designed, and the sizes the Appearance setter gives it.
constexpr QSize kDesignViewportSize { 36, 192 };
constexpr QSize kFlatViewportSize { 35, 185 };
constexpr QSize kSunkenViewportSize { 37, 195 };
// Frame line widths of the viewport: a single dark line when flat, a
// sunken double edge when three-dimensional.
constexpr int kFlatFrame = 1;
constexpr int kSunkenFrame = 2;

// The canvas holds the whole name; six cells fill the still display.
constexpr int kCanvasWidth = 37;
constexpr int kStillCanvasHeight = 192;
constexpr int kStillCells = 6;
// A scrolling name stands edge to edge, one cell every 32 pixels.
constexpr int kScrollCellPitch = 32;
// Windows cannot hold a taller bitmap than this; a longer name is cut off.
constexpr int kMaxCanvasHeight = 32767;
// Every glyph cell starts two pixels from the canvas's left edge.
constexpr int kGlyphLeft = 2;

// One glyph is drawn into a 16 × 16 bitmap; each set pixel becomes a dot
// on every second canvas pixel.
constexpr int kScratchSize = 16;
constexpr int kDotPitch = 2;
// Half-width characters share one cell, each this wide.
constexpr int kHalfWidth = 8;

} // namespace chimei
