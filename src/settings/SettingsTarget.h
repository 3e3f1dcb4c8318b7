#pragma once

#include "core/options/OptionsModel.h"
#include "core/settings/SettingsError.h"
#include "core/settings/SettingsRecords.h"

class QWidget;

// The three colours every digit cell takes from the options.
struct CellColors {
    OleColor back = 0; // BackColor
    OleColor baseFore = 0; // BaseForeColor, unlit segments
    OleColor degitFore = 0; // DegitForeColor, lit segments
};

// The running program as LoadIni and SaveIni see it: the options dialog,
// the control panel and the panel window with its cells.
class SettingsTarget {
public:
    virtual ~SettingsTarget() = default;

    // frmOption: the option values, and what the dialog does while they are
    // restored (see SetOptionHooks).
    virtual OptionsModel &options() = 0;
    virtual void optionControlSet(const QString & /*control*/) { }
    virtual void reapplyBacklight() { }
    virtual void previewCellColors() { }
    virtual void setPlugin(const QString & /*path*/) { }
    // Pushes every option to the panel.
    virtual void setProp() = 0;

    // frmCtl: GetCtrlDataInfo, and SetCtrlDataInfo, which returns the error
    // of a stored value its controls refuse (CtrlDataSettings.h does both in
    // order given hooks).
    virtual CtrlDataInfo ctrlData() const = 0;
    virtual Result<void, SettingsError> applyCtrlData(const CtrlDataInfo &record) = 0;

    // Form1: GetFormInfo and SetFormInfo.
    virtual FormInfo formInfo() const = 0;
    virtual void applyFormInfo(const FormInfo &record) = 0;

    // Fare cell Degit(cell), cell 1..24: its ZeroMode, Shift and FillZero.
    virtual DegitSetting cellSetting(int cell) const = 0;
    // Sets ZeroMode, Shift and FillZero, then the three colours, then Value
    // " ", which blanks the cell.
    virtual void applyCell(int cell, const DegitSetting &setting, const CellColors &colors) = 0;
    // TimeDegit(0) and TimeDegit(1).
    virtual void applyClockCellColors(const CellColors &colors) = 0;
    // ChimeiCtl: BackColor, then ForeColor.
    virtual void applyChimeiColors(OleColor back, OleColor fore) = 0;

    // Owner of the message boxes.
    virtual QWidget *messageParent() const { return nullptr; }
};
