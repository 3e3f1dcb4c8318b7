/*
 * Turns the control panel's state into its stored record and plays a record back onto the panel
 * through hooks. Restoring checks and applies in turn rather than checking everything first, so
 * the order of the lines in SetCtrlDataInfo() decides what has already happened when an error is
 * returned.
 */
#include "core/settings/CtrlDataSettings.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kHighestCheckState = 2;

// Calling an empty std::function throws, so an unset hook is skipped here.
template <class F, class... Args> void call(const F &hook, Args... args)
{
    if (hook)
        hook(args...);
}

// The stored 32-bit value goes back into a 16-bit slider.
Result<void, SettingsError> checkSlider(qint32 value, int lowest, int highest)
{
    // The width test comes first because it has its own error: 40000 reports an overflow, while a
    // scroll speed of 2500 fits 16 bits and is refused by the range test below.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return Failure { SettingsError::overflow() };
    if (value < lowest || value > highest)
        return Failure { SettingsError::invalidPropertyValue() };
    return {};
}

bool validCheck(qint16 value)
{
    return value >= 0 && value <= kHighestCheckState;
}

} // namespace

CtrlDataInfo GetCtrlDataInfo(const ControlPanelState &state)
{
    CtrlDataInfo record;
    record.entryView = qint16(state.entryView);
    record.scrollSpeed = state.scrollSpeed;
    record.scrollInterval = state.scrollInterval;
    record.lateNightFare = qint16(state.lateNightFare);
    record.previewOpen = qint16(state.previewOpen);
    // lround() takes halves away from zero, so 10.5 is stored as 11 and -10.5 as -11.
    record.left = qint32(std::lround(state.left));
    record.top = qint32(std::lround(state.top));
    return record;
}

Result<void, SettingsError> SetCtrlDataInfo(const CtrlDataInfo &record, const CtrlDataHooks &hooks)
{
    call(hooks.move, int(record.left), int(record.top));
    if (auto checked = checkSlider(record.scrollSpeed, ctrldata::kScrollSpeedMin, ctrldata::kScrollSpeedMax);
        !checked)
        return checked;
    call(hooks.setSlider, 0, int(record.scrollSpeed));
    if (auto checked
        = checkSlider(record.scrollInterval, ctrldata::kScrollIntervalMin, ctrldata::kScrollIntervalMax);
        !checked)
        return checked;
    call(hooks.setSlider, 1, int(record.scrollInterval));
    call(hooks.setEntryView, int(record.entryView));
    // The preview box goes before the late-night box, the reverse of their order in the record; a
    // bad late-night value therefore leaves the preview already set.
    if (!validCheck(record.previewOpen))
        return Failure { SettingsError::invalidPropertyValue() };
    call(hooks.setPreviewOpen, int(record.previewOpen));
    if (!validCheck(record.lateNightFare))
        return Failure { SettingsError::invalidPropertyValue() };
    call(hooks.setLateNightFare, int(record.lateNightFare));
    call(hooks.frame1DblClick, int(record.entryView));
    return {};
}
