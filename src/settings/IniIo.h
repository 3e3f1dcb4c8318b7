#pragma once

#include "core/settings/SettingsLocation.h"
#include "core/settings/SettingsRecords.h"
#include "settings/SettingsTarget.h"

// The settings module mdlIniIo: LoadIni, the last step of start-up, and
// SaveIni, the last step of shutdown. Both report their failures in a
// message box themselves; the results only tell the caller what happened.

enum class IniOutcome {
    Done,
    NoFile, // nothing to load: the defaults stand
    Failed, // reported
};

// Reads the file and pushes it into the cells, the stop-name display, the
// options, the control panel and the panel window, then applies the
// options. A damaged file is refused before anything is applied; a value a
// control refuses stops the load there, and the options are not applied.
IniOutcome LoadIni(
    SettingsTarget &target, const SettingsLocation &location, SettingsRecords &records = settingsRecords());

// Collects the same values and rewrites the file; a failure keeps the old
// file. True when the file was written.
bool SaveIni(
    SettingsTarget &target, const SettingsLocation &location, SettingsRecords &records = settingsRecords());
