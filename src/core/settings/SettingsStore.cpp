#include "core/settings/SettingsStore.h"

#include "core/settings/ExactTextFile.h"
#include "core/settings/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Writing and replacing report their failure through the same error field.
SettingsError saveFailure(const QSaveFile &file, bool replacing)
{
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return SettingsError::diskFull();
    case QFileDevice::WriteError:
        return SettingsError::deviceIo();
    default:
        return replacing ? SettingsError::pathFileAccess() : SettingsError::deviceIo();
    }
}

} // namespace

namespace settingsstore {

Loaded load(const QString &path)
{
    Loaded result;
    const QFileInfo info(path);
    // A name whose folder part is not a folder does not exist either.
    if (path.isEmpty() || !info.exists())
        return result;
    result.status = Loaded::Failed;
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        result.error = SettingsError::pathFileAccess();
        return result;
    }
    // A foreign file of any size is read no further than the layout reaches.
    const QByteArray bytes = file.read(SettingsFile::maximumSize());
    if (file.error() != QFileDevice::NoError) {
        result.error = SettingsError::deviceIo();
        return result;
    }
    file.close();
    SettingsFile::Parsed parsed
        = SettingsFile::parse(bytes, exacttextfile::read(exacttextfile::pathFor(path)));
    if (!parsed.ok) {
        result.error = parsed.error;
        return result;
    }
    result.status = Loaded::Ok;
    result.records = std::move(parsed.records);
    return result;
}

std::optional<SettingsError> save(const QString &path, const SettingsRecords &records)
{
    if (path.isEmpty())
        return SettingsError::badFileName();
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return SettingsError::pathNotFound();
    if (info.isDir())
        return SettingsError::pathFileAccess();

    const SettingsFile::Written written = SettingsFile::serialize(records);
    QSaveFile file(path);
    // Writing in place would lose the old file on a failure halfway.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a short write shows here: a buffered one that
    // fails at commit time would still be put in the old file's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return folder.isWritable() ? SettingsError::pathFileAccess() : SettingsError::permissionDenied();
    if (file.write(written.bytes) != written.bytes.size() || file.error() != QFileDevice::NoError) {
        const SettingsError error = saveFailure(file, false);
        file.cancelWriting();
        return error;
    }
    // Commit puts the file on disk before it replaces the old one.
    if (!file.commit())
        return saveFailure(file, true);

    exacttextfile::write(exacttextfile::pathFor(path), written.exactTexts);
    return std::nullopt;
}

} // namespace settingsstore
