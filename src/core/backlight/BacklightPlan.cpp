#include "core/backlight/BacklightPlan.h"

#include "core/files/FileExists.h"

namespace backlight {

BacklightPlan planBacklight(const OptionsModel &options, int state)
{
    BacklightPlan plan;
    plan.labelColor = options.ticketNumberColors[state];
    if (options.individualPanels() && options.userPanel(state)) {
        plan.userFile = options.panelFiles[state];
        // A missing file is not a failure: the operator keeps what is shown.
        plan.picture
            = FileExists(plan.userFile) ? BacklightPlan::Picture::UserFile : BacklightPlan::Picture::Keep;
    }
    return plan;
}

} // namespace backlight
