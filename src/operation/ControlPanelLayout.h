#pragma once

#include "core/units/Twips.h"
#include "core/value/OleColor.h"

// Places of the control panel's design, in twips.
namespace ctl {

constexpr int kClientWidth = 5295;
constexpr int kClientHeight = 2595;
// The ticket-preview area widens the panel: outer 5385 → 9000 with the fixed
// border, so the client grows by the same difference.
constexpr int kPreviewClientWidth = 9000 - 90;

constexpr OleColor kKeyFace = 0xE0E0E0;
constexpr OleColor kModeKeyFace = 0x00FFFF;
constexpr OleColor kStepFace = 0x00FFFF;
constexpr OleColor kEntryDigits = 0x0080FF;
constexpr OleColor kSliderValue = 0x80C0FF;
constexpr OleColor kLateNightText = 0xC0FFFF;
constexpr OleColor kLateNightBack = 0x800000;
constexpr OleColor kTapeGroupBack = 0x969696;
constexpr OleColor kTapeCaption = 0x00FFFF;
constexpr OleColor kTapeButtons = 0x00C000;

// Keypad keys: index → (left, top); size 450 × 390, key 0 450 × 405.
struct KeyPlace {
    int left, top;
};
constexpr KeyPlace kKeys[12] = {
    { 330, 1815 },
    { 330, 1395 },
    { 810, 1395 },
    { 1290, 1395 },
    { 330, 975 },
    { 810, 975 },
    { 1290, 975 },
    { 330, 570 },
    { 810, 570 },
    { 1290, 570 },
    { 810, 1815 },
    { 1290, 1815 },
};
constexpr int kKeyWidth = 450;
constexpr int kKeyHeight = 390;
constexpr int kZeroKeyHeight = 405;

constexpr int kRouteListLefts[5] = { 90, 285, 480, 675, 870 };
constexpr int kSectionListLefts[3] = { 1230, 1470, 1710 };

} // namespace ctl
