#pragma once

#include "core/settings/SettingsError.h"
#include "core/settings/SettingsRecords.h"
#include "core/value/Result.h"

#include <QString>

// Moves the settings records between memory and disk: the ".in4" file and
// its UTF-8 side file.
namespace settingsstore {

struct Loaded {
    enum Status {
        Missing, // no file (or a name that cannot be one): the defaults stand, silently
        Ok,
        Failed, // unreadable or damaged: reported, nothing applied
    };
    Status status = Missing;
    SettingsRecords records; // when Ok
    SettingsError error; // when Failed
};
Loaded load(const QString &path);

// Writes a new file beside the old one and puts it in the old one's place
// only once it is complete and on disk, so a failed save (a folder that
// cannot be written, a full disk) leaves the old file exactly as it was.
// The side file follows; its own failure does not fail the save.
Result<void, SettingsError> save(const QString &path, const SettingsRecords &records);

} // namespace settingsstore
