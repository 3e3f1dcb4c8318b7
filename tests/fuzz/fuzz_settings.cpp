// The settings file reader: whatever it accepts, save → load → save gives
// the same bytes and the same side-file texts.
#include "FuzzCheck.h"
#include "core/settings/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const SettingsFile::Parsed parsed = SettingsFile::parse(QByteArray::fromRawData(data, int(size)));
    FUZZ_CHECK(parsed.ok || parsed.error.code != 0);
    if (!parsed.ok)
        return 0;
    const SettingsFile::Written first = SettingsFile::serialize(parsed.records);
    FUZZ_CHECK(first.bytes.size() <= SettingsFile::maximumSize());
    const SettingsFile::Parsed back = SettingsFile::parse(first.bytes, first.exactTexts);
    FUZZ_CHECK(back.ok);
    const SettingsFile::Written second = SettingsFile::serialize(back.records);
    FUZZ_CHECK(second.bytes == first.bytes);
    FUZZ_CHECK(second.exactTexts == first.exactTexts);
    return 0;
}
