#pragma once

// How the digit typeface is set up for the system the program runs on. The
// device software told two cases apart by the Windows version: the Windows
// 95/98/Me family and NT 4 drew the digits in regular weight with one extra
// pixel after each character; later systems draw them bold without spacing.
// Only the later case exists on the platforms this program runs on, so
// `current()` always gives it; `olderSystem()` keeps the other look available
// to a host that wants to reproduce it explicitly.
struct DegitPlatform {
    int characterSpacing = 0; // extra pixels after each drawn character
    bool bold = true;

    static constexpr DegitPlatform current() { return { 0, true }; }
    static constexpr DegitPlatform olderSystem() { return { 1, false }; }
};
