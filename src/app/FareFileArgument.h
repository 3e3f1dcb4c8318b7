#pragma once

#include "app/CommandLine.h"
#include "core/value/Result.h"

// A fare file named on the command line, as a file manager passes the file
// the user double-clicked: "michikaze /data/12.hy3". Its folder becomes the
// fare data folder of the run, and the announcement folder as well when the
// route's announcement file lies beside it (an explicit --tape-dir wins).
// The route is then set at section 1 by the keys the operator would press:
// 系統, the route's digits, 区間, 1, リセット, ahead of any other presses,
// with the keypad brought to the front first in case the settings left the
// digit lists there.
//
// Route setting reads "<route>.hy3", so only a file whose name is a route
// number as route setting spells it (no leading zero, at most five digits,
// a lower-case ".hy3") can be set this way; another name, or a second way of
// naming the fare folder, is refused.
Result<void> applyFareFile(CommandLine &commandLine);
