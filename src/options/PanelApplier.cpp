/*
 * Carries the options over to the panel window and switches its backlight state. applyOptions sets
 * labels, cells and stop-name display from the options, then goes through applyBacklight for the
 * picture and the label colour, and finally calls the after-apply hook. applyBacklight also works
 * alone for a single state. The options are only read here; buttons, dialog and hook are optional,
 * and each is tested before use.
 */
#include "options/PanelApplier.h"

#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/backlight/BacklightPlan.h"
#include "core/backlight/PanelPictureFile.h"
#include "core/options/OptionsModel.h"
#include "core/panel/FareCells.h"
#include "options/frmOption.h"
#include "panel/Form1.h"
#include "panel/TicketNumberLabels.h"
#include "reslib/Interaction.h"

namespace {
constexpr int kClockCells = 2;
constexpr OleColor kNoBacklightColor = 0; // black

void colorCell(M_Degit *cell, const OptionsModel &options)
{
    // The panel may have no cell for a given number; such a cell is skipped.
    if (!cell)
        return;
    cell->setBackColor(options.cellBackColor);
    cell->setBaseForeColor(options.cellUnlitColor);
    cell->setDegitForeColor(options.cellLitColor);
}
} // namespace

PanelApplier::PanelApplier(const OptionsModel &options, Form1 &panel)
    : options_(options)
    , panel_(panel)
{
}

void PanelApplier::attachControlPanel(const BacklightButtons *buttons, QWidget *messageParent)
{
    buttons_ = buttons;
    messageParent_ = messageParent;
}

void PanelApplier::attachDialog(frmOption *dialog)
{
    dialog_ = dialog;
}

int PanelApplier::selectedBacklight() const
{
    // Two cases differ here: without a control panel the answer is 0 (OFF), while a control panel
    // with no button pressed may answer -1.
    return buttons_ ? buttons_->selectedBacklight() : 0;
}

void PanelApplier::syncDialog()
{
    if (dialog_)
        dialog_->syncFromModel();
}

void PanelApplier::applyOptions()
{
    const int selected = selectedBacklight();
    const TicketNumberLabels labels(panel_);
    labels.setVisible(options_.showTicketNumbers != 0);
    labels.SeirikenNumSet(options_.numberingStyle, options_.leadingZero, messageParent_);
    // Guards the index below: -1, or a number past the last colour, takes the fixed colour instead
    // of reading outside the list.
    const bool lit = selected >= 0 && selected < int(options_.ticketNumberColors.size());
    labels.setForeColor(lit ? options_.ticketNumberColors[selected] : kNoBacklightColor);

    for (int k = 1; k <= kFareCells; ++k)
        colorCell(panel_.Degit(k), options_);
    for (int k = 0; k < kClockCells; ++k)
        colorCell(panel_.TimeDegit(k), options_);

    if (ChimeiCtl_B *chimei = panel_.ChimeiCtl()) {
        chimei->setBackColor(options_.chimeiBackColor);
        chimei->setForeColor(options_.chimeiForeColor);
        chimei->setFontMode(options_.chimeiFontOption);
        chimei->setFontBold(options_.chimeiBold != 0);
    }

    // With no backlight button selected the device falls through to ON2.
    applyBacklight(selected == 0 ? 0 : selected == 1 ? 1 : 2);
    // Runs last, so the hook finds the panel with the new options and backlight already on it.
    if (afterApply_)
        afterApply_();
}

void PanelApplier::applyBacklight(int index)
{
    // This check is what makes -1 harmless for callers that pass the selection straight on.
    if (index < 0 || index >= backlight::kStateCount)
        return;
    const backlight::BacklightPlan plan = backlight::planBacklight(options_, index);
    // Whichever way the picture goes, control reaches the label colour after the switch, even when
    // a load fails and a message is shown.
    switch (plan.picture) {
    case backlight::BacklightPlan::Picture::BuiltIn:
        panel_.setPicture(panel_.imgRes(index));
        break;
    case backlight::BacklightPlan::Picture::UserFile: {
        const backlight::PictureLoad load = backlight::loadPanelPicture(plan.userFile);
        if (load.ok())
            panel_.setPicture(PanelPicture::fromImage(load.image));
        else
            interaction::message(messageParent_, backlight::failureText(load.failureCode),
                backlight::failureTitle(), QMessageBox::Critical);
        break;
    }
    case backlight::BacklightPlan::Picture::Keep:
        break;
    }
    TicketNumberLabels(panel_).setForeColor(plan.labelColor);
}

void PanelApplier::reapplyBacklight()
{
    // Unlike applyOptions, this does not turn -1 into 2: with no button selected, the picture and
    // label colour stay as they are.
    applyBacklight(selectedBacklight());
}
