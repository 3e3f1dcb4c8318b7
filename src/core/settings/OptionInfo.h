#pragma once

#include "core/options/OptionsModel.h"
#include "core/settings/SettingsError.h"
#include "core/settings/SettingsRecords.h"

#include <functional>

// Copies the options between the options model and the records FolderInfo
// to PreviewInfo.

// What the options dialog does while its controls are restored, called at
// the places the restoring order gives them. Any hook may be empty.
struct SetOptionHooks {
    // After each control was set, with its name ("Check1", "Option3(6)",
    // "Combo4(4)"): the dialog shows the value and, as a click would, brings
    // the controls depending on it into line.
    std::function<void(const QString &control)> controlSet;
    // Once the panel-picture options are back: frmCtl.Option4_Click with
    // the selected backlight, so the picture follows at once.
    std::function<void()> reapplyBacklight;
    // Once the cell colours are back: the preview cell M_Degit1 takes them.
    std::function<void()> previewCellColors;
    // Last: SetPlgin with the restored plug-in path.
    std::function<void(const QString &path)> setPlugin;
};

// Reads only. Fields no control holds (the unused sound slot) keep what
// `records` already had, so a loaded file's value is saved back.
void GetOptionInfo(const OptionsModel &options, SettingsRecords &records);

// Restores the options in the dialog's order. A value a control refuses (a
// list position outside its list, a check box state other than 0, 1, 2)
// stops it at that control: what came before stays set, that control and
// every later one keep their values, no later hook runs, and the error is
// returned. An option button set to selected deselects its group's others;
// set to not selected it only deselects itself. A group left with nothing
// selected takes the state the program treats it as (the first button of
// Option3(0)/(1), the built-in picture, Option6(1), Option2(0)/(2),
// Option7(1), the fixed date).
Result<void, SettingsError> SetOptionInfo(
    const SettingsRecords &records, OptionsModel &options, const SetOptionHooks &hooks = {});
