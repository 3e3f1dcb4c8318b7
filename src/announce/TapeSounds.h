#pragma once

#include "announce/TapeController.h"

// The program's sound player as the tape plays its pre-announcement sounds.
namespace tapesounds {

TapeController::PlaySound player();

} // namespace tapesounds
