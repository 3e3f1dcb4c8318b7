/*
 * Turns a backlight state number into a plan and carries it out on the panel: first the picture,
 * taken from the built-in set, read from a file or left alone, then the colour of the
 * ticket-number labels.
 */
#include "options/BacklightSwitch.h"

#include "core/backlight/BacklightPlan.h"
#include "core/backlight/PanelPictureFile.h"
#include "panel/Form1.h"
#include "panel/TicketNumberLabels.h"
#include "reslib/Interaction.h"

void applyBacklight(int n, const OptionsModel &options, Form1 &panel, QWidget *messageParent)
{
    // A number outside 0 to kStateCount - 1 returns before a plan is made, so neither picture nor
    // colour changes.
    if (n < 0 || n >= backlight::kStateCount)
        return;
    const backlight::BacklightPlan plan = backlight::planBacklight(options, n);
    switch (plan.picture) {
    case backlight::BacklightPlan::Picture::BuiltIn:
        panel.setPicture(panel.imgRes(n));
        break;
    case backlight::BacklightPlan::Picture::UserFile: {
        const backlight::PictureLoad load = backlight::loadPanelPicture(plan.userFile);
        if (load.ok())
            panel.setPicture(PanelPicture::fromImage(load.image));
        else
            interaction::message(messageParent, backlight::failureText(load.failureCode),
                backlight::failureTitle(), QMessageBox::Critical);
        break;
    }
    case backlight::BacklightPlan::Picture::Keep:
        break;
    }
    TicketNumberLabels(panel).setForeColor(plan.labelColor);
}
