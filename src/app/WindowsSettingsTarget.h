#pragma once

#include "settings/SettingsTarget.h"

class Form1;
class frmCtl;
class PanelApplier;

// The settings module's view of the real windows: the options (and their
// dialog, once it exists), the control panel and the panel window with its cells.
class WindowsSettingsTarget : public SettingsTarget {
public:
    WindowsSettingsTarget(OptionsModel &options, PanelApplier &applier, frmCtl &controlPanel, Form1 &panel);

    OptionsModel &options() override;
    void reapplyBacklight() override;
    void previewCellColors() override;
    void setProp() override;
    void setPlugin(const QString &path) override;

    CtrlDataInfo ctrlData() const override;
    Result<void, SettingsError> applyCtrlData(const CtrlDataInfo &record) override;

    FormInfo formInfo() const override;
    void applyFormInfo(const FormInfo &record) override;

    DegitSetting cellSetting(int cell) const override;
    void applyCell(int cell, const DegitSetting &setting, const CellColors &colors) override;
    void applyClockCellColors(const CellColors &colors) override;
    void applyChimeiColors(OleColor back, OleColor fore) override;

    QWidget *messageParent() const override;

private:
    OptionsModel &options_;
    PanelApplier &applier_;
    frmCtl &controlPanel_;
    Form1 &panel_;
};
