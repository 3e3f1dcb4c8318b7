/*
 * Holds the one shared set of records, default-built on first call.
 */
#include "core/settings/SettingsRecords.h"

SettingsRecords &settingsRecords()
{
    static SettingsRecords records;
    return records;
}
