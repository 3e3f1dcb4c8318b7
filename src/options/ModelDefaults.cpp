/*
 * Fills in the ticket-number defaults and then drives the applier and the panel in a fixed order.
 */
#include "options/ModelDefaults.h"

#include "core/options/OptionsModel.h"
#include "options/PanelApplier.h"
#include "panel/Form1.h"

namespace {
constexpr OleColor kOffColor = 16777215; // white
constexpr OleColor kOn1Color = 12648384; // red 192, green 255, blue 192
constexpr OleColor kOn2Color = 8438015; // red 255, green 192, blue 128
} // namespace

void SetModelDefaults(OptionsModel &options, Form1 &panel, PanelApplier &applier)
{
    options.showTicketNumbers = 1;
    options.ticketNumberColors = { kOffColor, kOn1Color, kOn2Color };
    applier.syncDialog();

    const PanelPicture builtIn = panel.imgRes(0);
    panel.setPicture(builtIn);
    // Has to come before applyOptions, which ends by switching the backlight and may then put up
    // imgRes(1) or imgRes(2).
    panel.setImgRes(1, builtIn);
    panel.setImgRes(2, builtIn);

    applier.applyOptions();
}
