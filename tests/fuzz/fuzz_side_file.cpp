// The settings side file (.in4.utf8): any bytes give a set of texts that
// writes and reads back the same, and that never breaks the settings file
// it travels with.
#include "FuzzCheck.h"
#include "core/settings/ExactTextFile.h"
#include "core/settings/SettingsFile.h"
#include "core/text/Cp932.h"

namespace {

// A settings file whose every text is "?", as code page 932 writes what it
// cannot hold: each one may take its exact form from the side file.
const QByteArray &questionMarks()
{
    static const QByteArray bytes = [] {
        SettingsRecords records;
        const QString unencodable = QStringLiteral("☃");
        records.folders.fareFolder = unencodable;
        records.folders.tapeFolder = unencodable;
        for (QString &file : records.panel.panelFiles)
            file = unencodable;
        records.sound.stepSound = unencodable;
        records.preview.pluginPath = unencodable;
        records.preview.fixedDate = unencodable;
        return SettingsFile::serialize(records).bytes;
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const QMap<QString, QString> texts = exacttextfile::parse(QByteArray::fromRawData(data, int(size)));
    FUZZ_CHECK(exacttextfile::parse(exacttextfile::serialize(texts)) == texts);

    const SettingsFile::Parsed parsed = SettingsFile::parse(questionMarks(), texts);
    FUZZ_CHECK(parsed.ok);
    // A side text is taken exactly when the file holds what it encodes to.
    const auto taken = [&texts](const char *control, const QString &read) {
        const auto exact = texts.constFind(QLatin1String(control));
        const bool fits = exact != texts.constEnd() && cp932::encode(*exact) == "?";
        return read == (fits ? *exact : QStringLiteral("?"));
    };
    FUZZ_CHECK(taken("Text2(0)", parsed.records.folders.fareFolder));
    FUZZ_CHECK(taken("Label10", parsed.records.preview.fixedDate));

    const SettingsFile::Written first = SettingsFile::serialize(parsed.records);
    const SettingsFile::Parsed back = SettingsFile::parse(first.bytes, first.exactTexts);
    FUZZ_CHECK(back.ok);
    const SettingsFile::Written second = SettingsFile::serialize(back.records);
    FUZZ_CHECK(second.bytes == first.bytes);
    FUZZ_CHECK(second.exactTexts == first.exactTexts);
    return 0;
}
