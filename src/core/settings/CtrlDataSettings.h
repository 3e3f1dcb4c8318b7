#pragma once

#include "core/settings/SettingsError.h"
#include "core/settings/SettingsRecords.h"

#include <functional>

// The control panel's part of the settings file (record CtrlDataInfo).

namespace ctrldata {
// The sliders' ranges: speed runs from 2000 at the left to 1 at the right,
// the interval from 3000 to 0.
constexpr int kScrollSpeedMin = 1;
constexpr int kScrollSpeedMax = 2000;
constexpr int kScrollIntervalMin = 0;
constexpr int kScrollIntervalMax = 3000;
} // namespace ctrldata

// The control panel's stored state as the window holds it.
struct ControlPanelState {
    int entryView = 0; // EntryView
    int scrollSpeed = ctrldata::kScrollSpeedMin; // HScroll1(0)
    int scrollInterval = ctrldata::kScrollIntervalMin; // HScroll1(1)
    int lateNightFare = 0; // Check2
    int previewOpen = 0; // Check4
    double left = 0; // twips
    double top = 0; // twips
};

// Window edges are stored as whole twips.
CtrlDataInfo GetCtrlDataInfo(const ControlPanelState &state);

// What restoring does on the control panel, in the order it is called.
struct CtrlDataHooks {
    std::function<void(int left, int top)> move; // twips
    std::function<void(int index, int value)> setSlider; // HScroll1(index)
    std::function<void(int entryView)> setEntryView;
    std::function<void(int check)> setPreviewOpen; // Check4, runs Check4_Click
    std::function<void(int check)> setLateNightFare; // Check2
    std::function<void(int index)> frame1DblClick; // with the restored EntryView
};

// Applies the record: position, speed slider, interval slider, EntryView,
// Check4, Check2, then Frame1_DblClick(EntryView). A slider value that does
// not fit 16 bits or the slider's range, or a check box state other than
// 0, 1, 2, stops it there with the error; what came before stays.
Result<void, SettingsError> SetCtrlDataInfo(const CtrlDataInfo &record, const CtrlDataHooks &hooks);
