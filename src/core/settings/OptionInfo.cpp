/*
 * Copies option values between the dialog's model and the stored records, in both directions.
 * Saving assigns the records directly and turns each group's selected position into one flag per
 * button. Restoring runs through a single Restorer, which carries the first error along, so the
 * restore functions need no checks between their steps. An accepted value goes into the model
 * first and is then announced through controlSet, which makes the order of the calls visible to
 * the hooks.
 */
#include "core/settings/OptionInfo.h"

#include "core/panel/FareCells.h"
#include "core/text/IndexedName.h"

namespace {

// Entries of the dialog's lists.
constexpr int kNumberingStyles = 12; // Combo2
constexpr int kFareColumnEntries = 150; // Combo4(4), Combo1
constexpr int kFontOptions = 5; // Combo3
constexpr int kHighestCheckState = 2; // a check box also takes "grayed"

// Saving writes just these two constants, but restoring takes any value other than zero as
// selected.
qint16 option(bool selected)
{
    return selected ? settings::kOptionSelected : settings::kOptionClear;
}

// An option button group as code sets it: `selected` is the member that is
// selected, -1 for none.
struct OptionGroup {
    int selected;
    // With member 0 selected and the values 0 and 1 to set, member 0 first clears the selection to
    // -1 and member 1 then makes it 1. If two members are given nonzero values, the later one
    // wins.
    void set(int member, qint16 value)
    {
        if (value != 0)
            selected = member;
        else if (selected == member)
            selected = -1;
    }
};

// Sets controls one by one and stops for good at the first refusal.
class Restorer {
public:
    // Both arguments are kept by reference and must outlive the Restorer.
    Restorer(OptionsModel &o, const SetOptionHooks &hooks)
        : o(o)
        , hooks_(hooks)
    {
    }

    OptionsModel &o;

    // Nothing clears the error again, so one refusal holds for the rest of the restore.
    bool failed() const { return error_.has_value(); }
    const std::optional<SettingsError> &error() const { return error_; }

    void text(const QString &control, QString &field, const QString &value)
    {
        if (failed())
            return;
        field = value;
        done(control);
    }
    void color(const QString &control, OleColor &field, OleColor value)
    {
        if (failed())
            return;
        field = value;
        done(control);
    }
    void check(const QString &control, int &field, qint16 value)
    {
        if (failed())
            return;
        // Tested before the assignment, so a refused value never reaches the model and controlSet
        // is not called for it.
        if (value < 0 || value > kHighestCheckState) {
            error_ = SettingsError::invalidPropertyValue();
            return;
        }
        field = value;
        done(control);
    }
    void list(const QString &control, int &field, qint16 value, int entries)
    {
        if (failed())
            return;
        // -1 is accepted and means no entry. With 150 entries the positions run from 0 to 149 and
        // 150 is refused, so `entries` has to match the length of the control's list.
        if (value < -1 || value >= entries) {
            error_ = SettingsError::invalidPropertyValue();
            return;
        }
        field = value;
        done(control);
    }
    // Sets `member` of `group`, then lets the model follow the group.
    template <class Apply>
    void option(const QString &control, OptionGroup &group, int member, qint16 value, Apply apply)
    {
        if (failed())
            return;
        // No value is refused here; a group step is skipped only because of an earlier error.
        group.set(member, value);
        // The model follows after each member, not once per group, so a hook may see -1 between
        // clearing one button and setting the next.
        apply(group.selected);
        done(control);
    }
    // For hooks without arguments that belong between two blocks of controls; an empty hook is
    // passed over.
    void step(const std::function<void()> &hook)
    {
        if (!failed() && hook)
            hook();
    }

private:
    // Runs after the field is stored, so a hook that reads the model finds the new value there.
    void done(const QString &control)
    {
        if (hooks_.controlSet)
            hooks_.controlSet(control);
    }

    const SetOptionHooks &hooks_;
    std::optional<SettingsError> error_;
};

// A group of option buttons, set member by member; `field` is the model's
// selected member, -1 for none.
template <std::size_t N>
void restoreGroup(
    Restorer &r, const char *control, const int (&members)[N], const qint16 (&values)[N], int &field)
{
    // Starts from the model's present selection, so zeros can clear it: a field of 1 with the
    // values 0 and 0 ends as -1. The group is a copy, and what a hook writes to `field` between
    // two members is overwritten by the next one.
    OptionGroup group { field };
    for (std::size_t i = 0; i < N; ++i)
        r.option(indexedName(control, members[i]), group, int(i), values[i], [&](int selected) { field = selected; });
}

void restorePanel(Restorer &r, const PanelInfo &p)
{
    OptionsModel &o = r.o;
    r.check(QStringLiteral("Check1"), o.showTicketNumbers, p.showTicketNumbers);
    for (int i = 0; i < 3; ++i)
        r.color(indexedName("Command5", i), o.ticketNumberColors[i], p.ticketNumberColors[i]);
    r.list(QStringLiteral("Combo2"), o.numberingStyle, p.numberingStyle, kNumberingStyles);
    r.check(QStringLiteral("Check2"), o.leadingZero, p.leadingZero);

    // Option3 is shared by four independent groups, this pair and the three picture pairs below.
    // Each needs its own OptionGroup, or selecting a button in one would deselect another's.
    restoreGroup(r, "Option3", { 0, 1 }, { p.autoPanels, p.individualPanels }, o.panelAssignment);
    // Built-in and user buttons of OFF, ON1, ON2.
    const int members[3][2] = { { 7, 6 }, { 3, 2 }, { 4, 5 } };
    // The model gets the position within the pair, not the button number: for OFF, Option3(7) is
    // stored as 0 for built-in and Option3(6) as 1 for user.
    for (int i = 0; i < 3; ++i)
        restoreGroup(r, "Option3", members[i], { p.pictures[i].builtIn, p.pictures[i].user }, o.panelPicture[i]);
    for (int i = 0; i < 3; ++i)
        r.text(indexedName("txtSelectPanel", i), o.panelFiles[i], p.panelFiles[i]);
}

void restoreDegitParts(Restorer &r, const DegitPartInfo &d)
{
    OptionsModel &o = r.o;
    r.color(QStringLiteral("Command8(0)"), o.cellBackColor, d.cellBackColor);
    r.color(QStringLiteral("Command8(1)"), o.cellUnlitColor, d.cellUnlitColor);
    r.color(QStringLiteral("Command8(2)"), o.cellLitColor, d.cellLitColor);
}

void restoreInfoDigits(Restorer &r, const DegitPartInfo &d)
{
    // Indexes follow the controls, and the same index is not the same option in both arrays:
    // checks[4] belongs to the stop position, while lists[4] is the data column and lists[3] the
    // cell it is shown in.
    auto &checks = r.o.infoDigitChecks;
    auto &lists = r.o.infoDigitLists;
    r.check(QStringLiteral("Check3(0)"), checks[0], d.showStopPosition);
    r.list(QStringLiteral("Combo4(0)"), lists[0], d.stopPositionCell, kFareCells);
    r.check(QStringLiteral("Check3(4)"), checks[4], d.stopPositionFromZero);
    r.check(QStringLiteral("Check3(1)"), checks[1], d.showTicketNumber);
    r.list(QStringLiteral("Combo4(1)"), lists[1], d.ticketNumberCell, kFareCells);
    r.check(QStringLiteral("Check3(2)"), checks[2], d.showRouteNumber);
    r.list(QStringLiteral("Combo4(2)"), lists[2], d.routeNumberCell, kFareCells);
    r.check(QStringLiteral("Check3(3)"), checks[3], d.showDataColumn);
    // This list is limited by the number of fare columns, the other four by the number of cells,
    // so the two limits must not be swapped.
    r.list(QStringLiteral("Combo4(4)"), lists[4], d.dataColumn, kFareColumnEntries);
    r.list(QStringLiteral("Combo4(3)"), lists[3], d.dataColumnCell, kFareCells);
}

void restoreChimei(Restorer &r, const ChimeiInfo &c)
{
    OptionsModel &o = r.o;
    r.color(QStringLiteral("Command9(0)"), o.chimeiBackColor, c.backColor);
    r.color(QStringLiteral("Command9(1)"), o.chimeiForeColor, c.foreColor);
    // The list has positions 0 to 4. A stored 5 ends the restore here, with both colours already
    // set but bold, the sounds and the preview options untouched.
    r.list(QStringLiteral("Combo3"), o.chimeiFontOption, c.fontOption, kFontOptions);
    r.check(QStringLiteral("Check4"), o.chimeiBold, c.bold);
}

void restoreSound(Restorer &r, const SoundInfo &s)
{
    OptionsModel &o = r.o;
    // Slot 2 is left out, as it is in GetOptionInfo(); its text stays in the records and does not
    // pass through the model.
    auto &files = o.soundFiles;
    r.text(QStringLiteral("txtSelectSound(0)"), files[0], s.routeSettingSound);
    r.text(QStringLiteral("txtSelectSound(1)"), files[1], s.resetSound);
    restoreGroup(r, "Option6", { 0, 1 }, { s.stepSync, s.stepAsync }, o.stepSoundPlayback);
    restoreGroup(r, "Option2", { 0, 1 }, { s.stepAlways, s.stepByData }, o.stepSoundChoice);
    r.text(QStringLiteral("txtSelectSound(7)"), files[7], s.stepSound);
    r.list(QStringLiteral("Combo1"), o.stepSoundColumn, s.stepSoundColumn, kFareColumnEntries);
    for (int i = 0; i < 3; ++i)
        r.text(indexedName("txtSelectSound", 8 + i), files[8 + i], s.stepSoundsByValue[i]);
    restoreGroup(r, "Option7", { 0, 1 }, { s.preSync, s.preAsync }, o.preSoundPlayback);
    // Option2 also serves two groups: buttons 0 and 1 choose the step sound, 2 and 3 this one. The
    // model still stores 0 or 1.
    restoreGroup(r, "Option2", { 2, 3 }, { s.preAlways, s.preByFlag }, o.preSoundChoice);
    r.text(QStringLiteral("txtSelectSound(3)"), files[3], s.preSound);
    for (int i = 0; i < 3; ++i)
        r.text(indexedName("txtSelectSound", 4 + i), files[4 + i], s.preSoundsByFlag[i]);
}

void restorePreview(Restorer &r, const PreviewInfo &v)
{
    OptionsModel &o = r.o;
    r.check(QStringLiteral("chkUseSeiriPrev"), o.useTicketPreview, v.useTicketPreview);
    r.text(QStringLiteral("txtSeiriPlgDir"), o.pluginPath, v.pluginPath);
    restoreGroup(r, "Option4", { 0, 1, 2 }, { v.dateModes[0], v.dateModes[1], v.dateModes[2] }, o.ticketDateMode);
    r.text(QStringLiteral("Label10"), o.fixedDate, v.fixedDate);
}

} // namespace

// Updates `records` in place. The control panel state, window position, custom colours and cells
// are not assigned here and stay as they were.
void GetOptionInfo(const OptionsModel &o, SettingsRecords &records)
{
    records.folders = { o.fareFolder, o.tapeFolder };

    PanelInfo &p = records.panel;
    p.showTicketNumbers = qint16(o.showTicketNumbers);
    p.ticketNumberColors = o.ticketNumberColors;
    p.numberingStyle = qint16(o.numberingStyle);
    p.leadingZero = qint16(o.leadingZero);
    // A selection of -1 gives two clear flags, which restoreGroup() turns back into -1, so a group
    // without a selection survives saving and loading.
    p.autoPanels = option(o.panelAssignment == 0);
    p.individualPanels = option(o.panelAssignment == 1);
    for (int i = 0; i < 3; ++i)
        p.pictures[i] = { option(o.panelPicture[i] == 0), option(o.panelPicture[i] == 1) };
    p.panelFiles = o.panelFiles;

    DegitPartInfo &d = records.degitParts;
    d.cellBackColor = o.cellBackColor;
    d.cellUnlitColor = o.cellUnlitColor;
    d.cellLitColor = o.cellLitColor;
    d.showStopPosition = qint16(o.infoDigitChecks[0]);
    d.stopPositionCell = qint16(o.infoDigitLists[0]);
    d.stopPositionFromZero = qint16(o.infoDigitChecks[4]);
    d.showTicketNumber = qint16(o.infoDigitChecks[1]);
    d.ticketNumberCell = qint16(o.infoDigitLists[1]);
    d.showRouteNumber = qint16(o.infoDigitChecks[2]);
    d.routeNumberCell = qint16(o.infoDigitLists[2]);
    d.showDataColumn = qint16(o.infoDigitChecks[3]);
    d.dataColumn = qint16(o.infoDigitLists[4]);
    d.dataColumnCell = qint16(o.infoDigitLists[3]);

    // Filled by position, so the order must match the members of ChimeiInfo; two colours the wrong
    // way round would still compile.
    records.chimei
        = { o.chimeiBackColor, o.chimeiForeColor, qint16(o.chimeiFontOption), qint16(o.chimeiBold) };

    // Field by field: the unused sound slot keeps what the file held.
    SoundInfo &s = records.sound;
    s.routeSettingSound = o.soundFiles[0];
    s.resetSound = o.soundFiles[1];
    s.stepAlways = option(o.stepSoundChoice == 0);
    s.stepByData = option(o.stepSoundChoice == 1);
    s.stepSync = option(o.stepSoundPlayback == 0);
    s.stepAsync = option(o.stepSoundPlayback == 1);
    s.stepSound = o.soundFiles[7];
    s.stepSoundColumn = qint16(o.stepSoundColumn);
    for (int i = 0; i < 3; ++i)
        s.stepSoundsByValue[i] = o.soundFiles[8 + i];
    s.preAlways = option(o.preSoundChoice == 0);
    s.preByFlag = option(o.preSoundChoice == 1);
    s.preSync = option(o.preSoundPlayback == 0);
    s.preAsync = option(o.preSoundPlayback == 1);
    s.preSound = o.soundFiles[3];
    for (int i = 0; i < 3; ++i)
        s.preSoundsByFlag[i] = o.soundFiles[4 + i];

    PreviewInfo &v = records.preview;
    v.useTicketPreview = qint16(o.useTicketPreview);
    v.pluginPath = o.pluginPath;
    // Position i is the mode's number, the same numbering restorePreview() gets from Option4(0) to
    // Option4(2).
    for (int i = 0; i < 3; ++i)
        v.dateModes[i] = option(o.ticketDateMode == i);
    v.fixedDate = o.fixedDate;
}

Result<void, SettingsError> SetOptionInfo(
    const SettingsRecords &records, OptionsModel &o, const SetOptionHooks &hooks)
{
    Restorer r(o, hooks);
    r.text(QStringLiteral("Text2(0)"), o.fareFolder, records.folders.fareFolder);
    r.text(QStringLiteral("Text2(1)"), o.tapeFolder, records.folders.tapeFolder);
    restorePanel(r, records.panel);
    // Has to stay behind restorePanel(), since the hook works with the pictures restored there.
    r.step(hooks.reapplyBacklight);
    restoreDegitParts(r, records.degitParts);
    restoreInfoDigits(r, records.degitParts);
    r.step(hooks.previewCellColors);
    restoreChimei(r, records.chimei);
    restoreSound(r, records.sound);
    restorePreview(r, records.preview);
    // Tested by hand because step() takes hooks without arguments. The path comes from the model,
    // so a change made by a controlSet hook is included.
    if (!r.failed() && hooks.setPlugin)
        hooks.setPlugin(o.pluginPath);
    // Dereferencing the error is valid only under this test, as it is empty after a full restore.
    if (r.failed())
        return Failure { *r.error() };
    return {};
}
