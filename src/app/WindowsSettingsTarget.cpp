/*
 * Passes the settings code's reads and writes on to the options, the control panel and the panel
 * window. It holds only references, so those objects must outlive it. Changes to the options reach
 * the windows through the applier, whose syncDialog() comes before any step that applies them;
 * positions and cell settings go straight to the windows instead.
 */
#include "app/WindowsSettingsTarget.h"

#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "operation/frmCtl.h"
#include "options/PanelApplier.h"
#include "options/SetPlgin.h"
#include "panel/Form1.h"

namespace {

// Shared by the numbered cells and the clock cells, so both kinds take the same three colours.
void colorCell(M_Degit *cell, const CellColors &colors)
{
    cell->setBackColor(colors.back);
    cell->setBaseForeColor(colors.baseFore);
    cell->setDegitForeColor(colors.degitFore);
}

} // namespace

WindowsSettingsTarget::WindowsSettingsTarget(
    OptionsModel &options, PanelApplier &applier, frmCtl &controlPanel, Form1 &panel)
    : options_(options)
    , applier_(applier)
    , controlPanel_(controlPanel)
    , panel_(panel)
{
}

OptionsModel &WindowsSettingsTarget::options()
{
    return options_;
}

// The dialog follows the restored values with their click consequences
// before the backlight is put up again.
void WindowsSettingsTarget::reapplyBacklight()
{
    applier_.syncDialog();
    applier_.reapplyBacklight();
}

void WindowsSettingsTarget::previewCellColors()
{
    // Only the dialog is brought into line here; unlike setProp(), this doesn't go on to
    // applyOptions().
    applier_.syncDialog();
}

void WindowsSettingsTarget::setProp()
{
    // Same order as in reapplyBacklight(): the dialog catches up with the options before they are
    // applied.
    applier_.syncDialog();
    applier_.applyOptions();
}

// The stored plug-in at start-up: a path no longer usable is passed over
// without a word, and the page and the preview area stay as they are.
void WindowsSettingsTarget::setPlugin(const QString &path)
{
    // A result of 0 leaves the dialog alone; any other means it has to follow the options again.
    if (SetPlgin(path, options_, controlPanel_) != 0)
        applier_.syncDialog();
}

CtrlDataInfo WindowsSettingsTarget::ctrlData() const
{
    return controlPanel_.GetCtrlDataInfo();
}

Result<void, SettingsError> WindowsSettingsTarget::applyCtrlData(const CtrlDataInfo &record)
{
    // A refusal is not handled here but goes back to the caller as the SettingsError.
    return controlPanel_.SetCtrlDataInfo(record);
}

FormInfo WindowsSettingsTarget::formInfo() const
{
    // Left and top are in twips, the unit applyFormInfo() hands back, so a stored position can be
    // restored without conversion.
    const QPoint pos = panel_.positionTwips();
    return FormInfo { pos.x(), pos.y() };
}

void WindowsSettingsTarget::applyFormInfo(const FormInfo &record)
{
    panel_.setPositionTwips(QPoint(record.left, record.top));
}

DegitSetting WindowsSettingsTarget::cellSetting(int cell) const
{
    const M_Degit *degit = panel_.Degit(cell);
    // Narrowed to the record's 16-bit fields; applyCell() writes the same three back.
    return DegitSetting { qint16(degit->shift()), qint16(degit->zeroMode()), qint16(degit->fillZero()) };
}

void WindowsSettingsTarget::applyCell(int cell, const DegitSetting &setting, const CellColors &colors)
{
    M_Degit *degit = panel_.Degit(cell);
    degit->setZeroMode(setting.zeroMode);
    degit->setShift(setting.shift);
    degit->setFillZero(setting.fillZero);
    colorCell(degit, colors);
    // The cell ends up holding a single space, so whatever value it had before is gone once its
    // settings are applied.
    degit->setValue(TaggedValue(QStringLiteral(" ")));
}

void WindowsSettingsTarget::applyClockCellColors(const CellColors &colors)
{
    // Both clock cells get the same colours, and unlike in applyCell() their values are left
    // alone.
    colorCell(panel_.TimeDegit(0), colors);
    colorCell(panel_.TimeDegit(1), colors);
}

void WindowsSettingsTarget::applyChimeiColors(OleColor back, OleColor fore)
{
    panel_.ChimeiCtl()->setBackColor(back);
    panel_.ChimeiCtl()->setForeColor(fore);
}

QWidget *WindowsSettingsTarget::messageParent() const
{
    return &controlPanel_;
}
