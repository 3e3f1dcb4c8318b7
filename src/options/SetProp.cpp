/*
 * Copies the option values onto the panel's controls: labels first, then digit cells, then the
 * stop-name display, and last the backlight callback. The model is only read. The selected
 * backlight is used twice, to pick the label colour and to tell the callback which state to put up
 * again.
 */
#include "options/SetProp.h"

#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/options/OptionsModel.h"
#include "panel/Form1.h"
#include "panel/TicketNumberLabels.h"

namespace {
constexpr int kFareCells = 24;
constexpr int kClockCells = 2;
constexpr OleColor kNoBacklightColor = 0; // black

void colorCell(M_Degit *cell, const OptionsModel &options)
{
    // A null cell is skipped, and the loops below carry on with the next.
    if (!cell)
        return;
    cell->setBackColor(options.cellBackColor);
    cell->setBaseForeColor(options.cellUnlitColor);
    cell->setDegitForeColor(options.cellLitColor);
}
} // namespace

void SetProp(const OptionsModel &options, Form1 &panel, int selectedBacklight,
    const std::function<void(int)> &option4Click, QWidget *messageParent)
{
    const TicketNumberLabels labels(panel);
    labels.setVisible(options.showTicketNumbers != 0);
    labels.SeirikenNumSet(options.numberingStyle, options.leadingZero, messageParent);
    // Index -1, or one past the table, would read outside it; both give black labels.
    const bool lit = selectedBacklight >= 0 && selectedBacklight < int(options.ticketNumberColors.size());
    labels.setForeColor(lit ? options.ticketNumberColors[selectedBacklight] : kNoBacklightColor);

    for (int k = 1; k <= kFareCells; ++k)
        colorCell(panel.Degit(k), options);
    for (int k = 0; k < kClockCells; ++k)
        colorCell(panel.TimeDegit(k), options);

    if (ChimeiCtl_B *chimei = panel.ChimeiCtl()) {
        chimei->setBackColor(options.chimeiBackColor);
        chimei->setForeColor(options.chimeiForeColor);
        chimei->setFontMode(options.chimeiFontOption);
        chimei->setFontBold(options.chimeiBold != 0);
    }

    // With no backlight button selected the device falls through to ON2.
    const int backlight = selectedBacklight == 0 ? 0 : selectedBacklight == 1 ? 1 : 2;
    // An empty std::function throws when called, hence the test. For -1 the value passed is 2.
    if (option4Click)
        option4Click(backlight);
}
