/*
 * Moves the settings between the stored file and the running program, which it reaches through
 * SettingsTarget. Loading reads the whole file first, then applies it piece by piece and stops at
 * the first refusal; saving gathers everything into the records before it writes. Both go through
 * the caller's records, which keep the values afterwards.
 */
#include "settings/IniIo.h"

#include "core/settings/OptionInfo.h"
#include "core/settings/SettingsStore.h"
#include "reslib/Interaction.h"

#include <QDir>
#include <QFileInfo>

namespace {

void report(SettingsTarget &target, const QString &text)
{
    interaction::message(target.messageParent(), text, QString::fromUtf8(interaction::programTitle()));
}

// The hooks hold a reference to the target, so they must not outlive it.
SetOptionHooks hooksOf(SettingsTarget &target)
{
    SetOptionHooks hooks;
    hooks.controlSet = [&target](const QString &control) { target.optionControlSet(control); };
    hooks.reapplyBacklight = [&target]() { target.reapplyBacklight(); };
    hooks.previewCellColors = [&target]() { target.previewCellColors(); };
    hooks.setPlugin = [&target](const QString &path) { target.setPlugin(path); };
    return hooks;
}

} // namespace

IniOutcome LoadIni(SettingsTarget &target, const SettingsLocation &location, SettingsRecords &records)
{
    // Cleared before the read, so a missing or unreadable file leaves the caller with default
    // cells but its other records as they were.
    records.cells = {};
    settingsstore::Loaded loaded = settingsstore::load(location.loadPath);
    if (loaded.status == settingsstore::Loaded::Missing)
        return IniOutcome::NoFile;
    const auto fail = [&target](const SettingsError &error) {
        report(target, settings::loadErrorMessage(error));
        return IniOutcome::Failed;
    };
    if (loaded.status == settingsstore::Loaded::Failed)
        return fail(loaded.error);
    records = std::move(loaded.records);

    const DegitPartInfo &parts = records.degitParts;
    const CellColors colors { parts.cellBackColor, parts.cellUnlitColor, parts.cellLitColor };
    // Cells count from 1 and the array from 0: cell 1 takes cells[0].
    for (int cell = 1; cell <= kFareCells; ++cell)
        target.applyCell(cell, records.cells[cell - 1], colors);
    target.applyClockCellColors(colors);
    target.applyChimeiColors(records.chimei.backColor, records.chimei.foreColor);

    // A refusal here or in the next step leaves the cells and colours already applied; nothing is
    // rolled back.
    if (const auto restored = SetOptionInfo(records, target.options(), hooksOf(target)); !restored)
        return fail(restored.error());
    if (const auto applied = target.applyCtrlData(records.ctrlData); !applied)
        return fail(applied.error());
    target.applyFormInfo(records.form);
    target.setProp();
    return IniOutcome::Done;
}

bool SaveIni(SettingsTarget &target, const SettingsLocation &location, SettingsRecords &records)
{
    records.cells = {};
    for (int cell = 1; cell <= kFareCells; ++cell)
        records.cells[cell - 1] = target.cellSetting(cell);
    GetOptionInfo(target.options(), records);
    records.ctrlData = target.ctrlData();
    records.form = target.formInfo();

    // For a save path a/b/x.ini this makes a/b with any missing parents; an existing folder is no
    // error.
    if (location.createSaveFolder)
        QDir().mkpath(QFileInfo(location.savePath).absolutePath());
    if (const auto saved = settingsstore::save(location.savePath, records); !saved) {
        report(target, settings::saveErrorMessage(saved.error()));
        return false;
    }
    return true;
}
