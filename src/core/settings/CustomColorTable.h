#pragma once

#include "core/value/OleColor.h"

#include <array>

namespace settings {
constexpr int kCustomColorCount = 17;
} // namespace settings

// The table of the operator's own colours: the colour chooser offers them and
// the settings file keeps them.
using CustomColorTable = std::array<OleColor, settings::kCustomColorCount>;
