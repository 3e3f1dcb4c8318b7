#pragma once

#include "core/options/OptionsModel.h"

#include <QString>

// What switching the backlight to a state does with the panel picture and
// the ticket-number colour, decided from the options alone.
namespace backlight {

constexpr int kStateCount = 3; // OFF, ON1, ON2

struct BacklightPlan {
    enum class Picture {
        BuiltIn, // the panel's built-in picture of the state
        UserFile, // load `userFile`
        Keep, // the user file is missing: the picture stays as it is
    };
    Picture picture = Picture::BuiltIn;
    QString userFile;
    OleColor labelColor = 0;
};

// `state` is 0 (OFF), 1 (ON1) or 2 (ON2).
BacklightPlan planBacklight(const OptionsModel &options, int state);

} // namespace backlight
