#include "core/settings/SettingsStore.h"

#include "core/files/SafeFile.h"
#include "core/settings/ExactTextFile.h"
#include "core/settings/SettingsFile.h"

#include <QFileInfo>
#include <cerrno>

namespace {

// The platform's run-time error for a failure of the system, as the
// settings file's users know them; names that cannot be are handled before.
SettingsError errorFor(const safefile::Problem &problem)
{
    if (problem.failure == safefile::Failure::Refused) {
        switch (problem.error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return SettingsError::permissionDenied();
        case ENOSPC:
        case EDQUOT:
            return SettingsError::diskFull();
        case EIO:
        case EFBIG:
            return SettingsError::deviceIo();
        case ENOENT:
        case ENOTDIR:
            return SettingsError::pathNotFound();
        default:
            break;
        }
    }
    // Not a file, too large for the layout, a link loop, a name too long
    // for the new file beside the old one.
    return SettingsError::pathFileAccess();
}

} // namespace

namespace settingsstore {

Loaded load(const QString &path)
{
    Loaded result;
    // A foreign file larger than the layout can reach is no settings file;
    // a FIFO or a device in its place is not read at all.
    const safefile::ReadResult file = safefile::readFile(path, SettingsFile::maximumSize());
    // A name whose folder part is not a folder does not exist either, nor
    // does one too long to be a name.
    if (file.problem.failure == safefile::Failure::Missing
        || (file.problem.failure == safefile::Failure::Refused && file.problem.error == ENAMETOOLONG))
        return result;
    result.status = Loaded::Failed;
    if (!file.ok()) {
        result.error = errorFor(file.problem);
        return result;
    }
    SettingsFile::Parsed parsed
        = SettingsFile::parse(file.bytes, exacttextfile::read(exacttextfile::pathFor(path)));
    if (!parsed.ok) {
        result.error = parsed.error;
        return result;
    }
    result.status = Loaded::Ok;
    result.records = std::move(parsed.records);
    return result;
}

Result<void, SettingsError> save(const QString &path, const SettingsRecords &records)
{
    if (path.isEmpty())
        return Failure { SettingsError::badFileName() };
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir())
        return Failure { SettingsError::pathNotFound() };

    const SettingsFile::Written written = SettingsFile::serialize(records);
    // The new file is complete and on disk before it replaces the old one,
    // so a failed save leaves the old file exactly as it was; a device or
    // FIFO in its place is refused untouched.
    const safefile::Problem problem = safefile::writeFile(path, written.bytes);
    if (!problem.ok())
        return Failure { errorFor(problem) };

    exacttextfile::write(exacttextfile::pathFor(path), written.exactTexts);
    return {};
}

} // namespace settingsstore
