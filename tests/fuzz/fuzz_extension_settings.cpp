// The extension settings file (.ini): any bytes are either refused with a
// reason or give settings that write and read back the same, entries it does
// not know included.
#include "FuzzCheck.h"
#include "core/extensions/ExtensionSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const ext::SettingsFileLoad load = ext::parseSettingsFile(QByteArray::fromRawData(data, int(size)));
    if (load.status != ext::SettingsFileLoad::Ok) {
        FUZZ_CHECK(load.status == ext::SettingsFileLoad::Damaged && !load.error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!load.contents.settings.conflict());
    const QByteArray written = ext::serializeSettingsFile(load.contents);
    const ext::SettingsFileLoad back = ext::parseSettingsFile(written);
    FUZZ_CHECK(back.status == ext::SettingsFileLoad::Ok);
    FUZZ_CHECK(back.contents.settings == load.contents.settings);
    FUZZ_CHECK(back.contents.lastStop == load.contents.lastStop);
    FUZZ_CHECK(back.contents.others == load.contents.others);
    FUZZ_CHECK(ext::serializeSettingsFile(back.contents) == written);
    return 0;
}
