#pragma once

#include "core/extensions/ExtensionSettings.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// The settings file of the additions, "<program name>.ini" beside the
// ".in4": UTF-8 text in the INI form that QSettings reads and writes, so a
// user may also edit it by hand.
//
//   [General]
//   paging=true
//   [keys]
//   next=Space, Right
//   [lastStop]
//   routeNo=12
//
// Entries this version does not know are kept as they are and written back,
// so a newer program's settings survive a run of an older one.
namespace ext {

struct SettingsFileContents {
    ExtensionSettings settings;
    std::optional<ResumePoint> lastStop;
    // Unknown entries: group → key → value as written in the file.
    QMap<QString, QMap<QString, QString>> others;
};

struct SettingsFileLoad {
    enum Status { Missing, Ok, Damaged };
    Status status = Missing;
    SettingsFileContents contents;
    QString error; // for Damaged: what is wrong, with the line
};

constexpr qint64 kMaxSettingsFileBytes = 64 * 1024;

// The file that goes with the settings file `in4Path`: ".in4" replaced by
// ".ini", or ".ini" appended to a name without ".in4".
QString settingsFilePathFor(const QString &in4Path);

// Parses the file's bytes: Ok, or Damaged with the reason.
SettingsFileLoad parseSettingsFile(const QByteArray &bytes);
QByteArray serializeSettingsFile(const SettingsFileContents &contents);

// Reads `path` through the safe reader: Missing when there is no file;
// Damaged for anything but a regular file of at most kMaxSettingsFileBytes
// that parses. Never blocks on a special file.
SettingsFileLoad loadSettingsFile(const QString &path);

// Replaces `path` with the contents atomically, so a crash or kill at any
// moment leaves either the old file or the new one. Returns the reason on
// failure.
Result<void> saveSettingsFile(const QString &path, const SettingsFileContents &contents);

} // namespace ext
