#pragma once

#include "core/value/Result.h"

#include <QString>

// A failure of the settings module as the operator sees it: an error number
// and its description, in the style of the platform's run-time errors.
struct SettingsError {
    int code = 0;
    QString description;

    // The failures this program distinguishes. Numbers and texts follow the
    // run-time errors the settings file's users know from the original
    // platform.
    static SettingsError overflow(); // 6: a stored value too wide for its control
    static SettingsError badFileName(); // 52
    static SettingsError fileNotFound(); // 53
    static SettingsError deviceIo(); // 57: read or write failed midway
    static SettingsError diskFull(); // 61
    static SettingsError pastEndOfFile(); // 62: the file is shorter than its layout
    static SettingsError permissionDenied(); // 70
    static SettingsError pathFileAccess(); // 75: a folder in the way, replacing failed
    static SettingsError pathNotFound(); // 76
    static SettingsError invalidPropertyValue(); // 380: a control refuses the stored value
};

namespace settings {

// "エラー Code:<n>", "内容:<description>", "モジュール:mdlIniIo.LoadIni()",
// one per line: the message of a failed load.
QString loadErrorMessage(const SettingsError &error);

// The message of a failed save: the same without the module line.
QString saveErrorMessage(const SettingsError &error);

} // namespace settings
