/*
 * Takes the place of the real windows behind SettingsTarget, so that loading and saving settings
 * can be tested without widgets. A test fills the public members before a save, or reads them
 * after a load. Overrides that change something store the values, add a line to the log, or do
 * both, which lets a test check results and order separately. The control panel values pass
 * through GetCtrlDataInfo and SetCtrlDataInfo, so their range checks apply here too.
 */
#pragma once

#include "core/settings/CtrlDataSettings.h"
#include "settings/SettingsTarget.h"

#include <QStringList>
#include <array>

// The program's windows as far as the settings module sees them: plain
// state, and a log of what was done to it, in order.
class FakeSettingsTarget : public SettingsTarget {
public:
    OptionsModel model;
    // Kept apart from log, so that setting the option controls doesn't put entries between the
    // steps whose order is compared.
    QStringList optionControls; // every option control set, in order
    // Mutable because cellSetting() is const but still records its reads.
    mutable QStringList log;
    std::array<DegitSetting, kFareCells> cells {};
    std::array<CellColors, kFareCells> cellColors {};
    // Set in applyCell() and never cleared, so a test can tell an applied cell from one that
    // merely holds zeros.
    std::array<bool, kFareCells> blanked {};
    CellColors clockColors;
    OleColor chimeiBack = 0;
    OleColor chimeiFore = 0;
    ControlPanelState panel;
    FormInfo form;

    OptionsModel &options() override { return model; }
    void optionControlSet(const QString &control) override { optionControls << control; }
    void reapplyBacklight() override { log << "Option4_Click"; }
    void previewCellColors() override { log << "M_Degit1 colours"; }
    void setPlugin(const QString &path) override { log << "SetPlgin " + path; }
    void setProp() override { log << "SetProp"; }

    CtrlDataInfo ctrlData() const override { return GetCtrlDataInfo(panel); }
    Result<void, SettingsError> applyCtrlData(const CtrlDataInfo &record) override
    {
        // Logged before the values are tried, so a refused value still leaves this step as the
        // last log entry. Hooks that ran before the refusal have already changed panel.
        log << "SetCtrlDataInfo";
        CtrlDataHooks hooks;
        hooks.move = [this](int left, int top) {
            panel.left = left;
            panel.top = top;
        };
        hooks.setSlider = [this](int i, int v) { (i == 0 ? panel.scrollSpeed : panel.scrollInterval) = v; };
        hooks.setEntryView = [this](int v) { panel.entryView = v; };
        hooks.setPreviewOpen = [this](int v) { panel.previewOpen = v; };
        hooks.setLateNightFare = [this](int v) { panel.lateNightFare = v; };
        return SetCtrlDataInfo(record, hooks);
    }

    FormInfo formInfo() const override { return form; }
    void applyFormInfo(const FormInfo &record) override
    {
        log << "SetFormInfo";
        form = record;
    }

    // Cells are numbered from 1 and the arrays from 0, so cell 1 is cells[0]. With at(), a cell
    // number of 0 or past the end throws instead of touching other memory.
    DegitSetting cellSetting(int cell) const override
    {
        log << QString("read Degit(%1)").arg(cell);
        return cells.at(cell - 1);
    }
    void applyCell(int cell, const DegitSetting &setting, const CellColors &colors) override
    {
        log << QString("Degit(%1)").arg(cell);
        cells.at(cell - 1) = setting;
        cellColors.at(cell - 1) = colors;
        blanked.at(cell - 1) = true;
    }
    void applyClockCellColors(const CellColors &colors) override
    {
        log << "TimeDegit colours";
        clockColors = colors;
    }
    void applyChimeiColors(OleColor back, OleColor fore) override
    {
        log << "ChimeiCtl colours";
        chimeiBack = back;
        chimeiFore = fore;
    }
};
