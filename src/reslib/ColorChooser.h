#pragma once

#include "core/settings/CustomColorTable.h"

class QWidget;

// The colour dialog shows the first kDialogCustomColors of the operator's
// own colours; the last entry of the table is kept as it is.
constexpr int kDialogCustomColors = 16;

// Lets the operator pick a colour, starting at `color`. Returns non-zero
// when one was chosen, which `color` then holds; colours the operator put
// into the dialog's custom colours are written back into `customColors`,
// also when the choice was cancelled.
int MizoreChooseColor(QWidget *owner, OleColor &color, CustomColorTable &customColors);
