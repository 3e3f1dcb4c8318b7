#pragma once

#include "core/value/OleColor.h"

#include <array>

class QWidget;

// The table of the operator's own colours that the colour chooser offers and
// the settings file keeps. The dialog shows the first kDialogCustomColors;
// the last entry is kept as it is.
constexpr int kCustomColorCount = 17;
constexpr int kDialogCustomColors = 16;
using CustomColorTable = std::array<OleColor, kCustomColorCount>;

// Lets the operator pick a colour, starting at `color`. Returns non-zero
// when one was chosen, which `color` then holds; colours the operator put
// into the dialog's custom colours are written back into `customColors`,
// also when the choice was cancelled.
int MizoreChooseColor(QWidget *owner, OleColor &color, CustomColorTable &customColors);
