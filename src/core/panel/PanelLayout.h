#pragma once

#include "core/panel/FareCells.h"
#include "core/units/Twips.h"

#include <QRect>
#include <array>

// Where the panel window's parts sit, in twips as the device's design gives
// them. The design was drawn on a pixel grid and stored in twips, so a few
// places are a third of a pixel off the grid; rounding to the nearest pixel
// puts them back (the third row's cells then line up with the other rows).
namespace panellayout {

constexpr int kWindowWidth = 8460;
constexpr int kWindowHeight = 3510;
// The built-in picture's size and the window's, in logical pixels.
constexpr int kWindowWidthPx = kWindowWidth / twips::kPerPixel; // 564
constexpr int kWindowHeightPx = kWindowHeight / twips::kPerPixel; // 234

// The region's corner ellipse, in pixels.
constexpr int kCornerEllipse = 2;

constexpr int kRows = 3;
constexpr int kColumns = 8;

constexpr int kCellWidth = 780;
constexpr int kCellHeight = 300;
constexpr int kLabelWidth = 780;
constexpr int kLabelHeight = 240;

constexpr std::array<std::array<int, kColumns>, kRows> kCellLefts { {
    { 1245, 2115, 2970, 3840, 4710, 5565, 6435, 7305 },
    { 1245, 2115, 2970, 3840, 4710, 5565, 6435, 7305 },
    { 1245, 2110, 2975, 3840, 4705, 5570, 6435, 7300 },
} };
constexpr std::array<int, kRows> kCellTops { 600, 1170, 1740 };
constexpr std::array<int, kColumns> kLabelLefts { 1245, 2115, 2970, 3840, 4695, 5565, 6420, 7290 };
constexpr std::array<int, kRows> kLabelTops { 375, 945, 1500 };

// Fare cell k (1..24) and its ticket-number label.
constexpr TwipsRect fareCell(int k)
{
    return { kCellLefts[(k - 1) / kColumns][(k - 1) % kColumns], kCellTops[(k - 1) / kColumns], kCellWidth,
        kCellHeight };
}
constexpr TwipsRect ticketLabel(int k)
{
    return { kLabelLefts[(k - 1) % kColumns], kLabelTops[(k - 1) / kColumns], kLabelWidth, kLabelHeight };
}

constexpr TwipsRect kChimeiCtl { 420, 300, 525, 2880 };
constexpr std::array<TwipsRect, 2> kTimeDegit { { { 5445, 30, 390, 300 }, { 5850, 30, 390, 300 } } };
constexpr TwipsRect kDegit0 { 2100, 30, 780, 300 };
constexpr TwipsRect kLabel0 { 1185, 45, 780, 240 };
// The picture holders lie below the visible area.
constexpr std::array<TwipsRect, 3> kImgRes { {
    { 0, 4110, kWindowWidth, kWindowHeight },
    { 2985, 4200, 0, 0 },
    { 6270, 4650, 0, 0 },
} };

constexpr int kClockIntervalMs = 1000;
constexpr int kTimeDegitKeta = 2;

} // namespace panellayout
