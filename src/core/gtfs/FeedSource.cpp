/*
 * Serves the files of a feed by name from a folder, a zip archive or memory, all under the same
 * size limits. FeedSource::read works out how much may still be read, leaves the reading to the
 * subclass's readEntry, and adds to the total only what succeeded. open takes a folder as it is
 * and passes the bytes of anything else to fromZip, which hands the opened archive and its bytes
 * to a ZipSource that owns both. The readEntry errors name no file, while open puts the path
 * before its own.
 */
#include "core/gtfs/FeedSource.h"

#include "core/files/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <zip.h>

namespace gtfs {

// Whole megabytes, rounded down: 1572864 gives "1 MB", 1000 gives "1000 bytes".
QString sizeText(qint64 bytes)
{
    return bytes >= (qint64(1) << 20) ? QStringLiteral("%1 MB").arg(bytes >> 20)
                                      : QStringLiteral("%1 bytes").arg(bytes);
}

// With the default limits and 700 MB already read, the next file may have 324 MB instead of 512. A
// file read twice counts twice.
bool FeedSource::read(const QString &name, QByteArray *bytes, QString *error)
{
    const qint64 left = feedLimit_ - total_;
    // A limit below entryLimit_ can only come from what is left of the total; the readEntry
    // methods use this to choose the wording of a refusal.
    const qint64 limit = qMin(entryLimit_, left);
    if (!readEntry(name, limit, bytes, error))
        return false;
    total_ += bytes->size();
    return true;
}

namespace {

// The messages name no file: the caller does.
QString tooLarge(qint64 limit, bool total)
{
    return total ? QStringLiteral("the feed unpacks to more than %1 in all; refused"
                                  "（フィードの展開後の合計が大きすぎます）")
                       .arg(sizeText(limit))
                 : QStringLiteral("larger than %1; refused（ファイルが大きすぎます）").arg(sizeText(limit));
}

// The folder is listed once, when the source is made, so files added later are not found. Only a
// listed name is joined to the folder's path, which keeps out names that lead to other folders.
class FolderSource : public FeedSource {
public:
    explicit FolderSource(const QString &folder)
        : dir_(folder)
    {
        // The feed's own names, matched as they are written.
        for (const QString &entry : dir_.entryList(QDir::Files | QDir::System | QDir::Hidden))
            names_ << entry;
    }

    bool has(const QString &name) const override { return names_.contains(name); }

protected:
    bool readEntry(const QString &name, qint64 limit, QByteArray *bytes, QString *error) override
    {
        if (!has(name)) {
            *error = QStringLiteral("missing（ファイルがありません）");
            return false;
        }
        const safefile::ReadResult file = safefile::readFile(dir_.filePath(name), limit);
        if (!file.ok()) {
            *error = file.problem.failure == safefile::Failure::TooLarge
                ? tooLarge(limit, limit < entryLimit_)
                : file.problem.description();
            return false;
        }
        *bytes = file.bytes;
        return true;
    }

private:
    QDir dir_;
    QStringList names_;
};

class ZipSource : public FeedSource {
public:
    // Takes over `archive`, which must have been opened on the data of `bytes`. Moving a
    // QByteArray leaves its data where it is, so the pointer libzip holds stays good.
    ZipSource(QByteArray bytes, zip_t *archive)
        : bytes_(std::move(bytes))
        , archive_(archive)
    {
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            // libzip guesses the encoding of the stored name and gives it back as UTF-8.
            const char *raw = zip_get_name(archive_, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            if (!raw)
                continue;
            const QString name = QString::fromUtf8(raw);
            // Files at the top, else in one folder as some exports pack them;
            // the first of a name wins.
            const QString base = name.section(u'/', -1);
            // "feed/stops.txt" is taken as stops.txt; "a/b/stops.txt" is too deep, and the folder
            // entry "feed/" has no base name.
            if (base.isEmpty() || name.count(u'/') > 1 || name.startsWith(u'/')
                || name.startsWith(QLatin1String("..")))
                continue;
            const bool top = !name.contains(u'/');
            // A file at the top replaces one from a folder even when it comes later. With
            // feed/stops.txt as entry 0 and stops.txt as entry 3, the index ends at 3, and no
            // later entry changes it.
            if (!index_.contains(base) || (top && !topLevel_.contains(base))) {
                index_.insert(base, zip_uint64_t(i));
                if (top)
                    topLevel_ << base;
            }
        }
    }
    // Closes without writing. This runs before the members are destroyed, so bytes_ still exists
    // while libzip lets go of it.
    ~ZipSource() override { zip_discard(archive_); }

    bool has(const QString &name) const override { return index_.contains(name); }

protected:
    bool readEntry(const QString &name, qint64 limit, QByteArray *bytes, QString *error) override
    {
        const auto at = index_.constFind(name);
        if (at == index_.constEnd()) {
            *error = QStringLiteral("missing（ファイルがありません）");
            return false;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        // The stated size may lie; it only spares reading an honest large
        // entry. What is read is counted below.
        if (zip_stat_index(archive_, *at, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
            && st.size > zip_uint64_t(limit)) {
            *error = tooLarge(limit, limit < entryLimit_);
            return false;
        }
        zip_file_t *file = zip_fopen_index(archive_, *at, 0);
        if (!file) {
            *error = QStringLiteral("cannot be unpacked: %1（展開できません）")
                         .arg(QString::fromUtf8(zip_strerror(archive_)));
            return false;
        }
        QByteArray out;
        char buffer[65536];
        bool ok = true;
        for (;;) {
            const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
            // Damage may show only at the end, where libzip compares the checksum, so the loop
            // reads on until it gets 0.
            if (got < 0) {
                *error = QStringLiteral("damaged: %1（壊れています）")
                             .arg(QString::fromUtf8(zip_file_strerror(file)));
                ok = false;
                break;
            }
            if (got == 0)
                break;
            // Tested before the append, so `out` never grows past the limit; a file of exactly
            // `limit` bytes passes.
            if (out.size() + got > limit) {
                *error = tooLarge(limit, limit < entryLimit_);
                ok = false;
                break;
            }
            out.append(buffer, qsizetype(got));
        }
        zip_fclose(file);
        // The caller's bytes are set only after a complete read, never with part of a file.
        if (ok)
            *bytes = std::move(out);
        return ok;
    }

private:
    QByteArray bytes_; // the archive, which libzip reads in place
    zip_t *archive_;
    QHash<QString, zip_uint64_t> index_;
    QStringList topLevel_;
};

// Files already in memory are held to the same limits, so a caller sees the same refusals as with
// a folder or an archive.
class MemorySource : public FeedSource {
public:
    explicit MemorySource(QMap<QString, QByteArray> files)
        : files_(std::move(files))
    {
    }
    bool has(const QString &name) const override { return files_.contains(name); }

protected:
    bool readEntry(const QString &name, qint64 limit, QByteArray *bytes, QString *error) override
    {
        if (!has(name)) {
            *error = QStringLiteral("missing（ファイルがありません）");
            return false;
        }
        if (files_.value(name).size() > limit) {
            *error = tooLarge(limit, limit < entryLimit_);
            return false;
        }
        *bytes = files_.value(name);
        return true;
    }

private:
    QMap<QString, QByteArray> files_;
};

} // namespace

std::unique_ptr<FeedSource> FeedSource::fromZip(const QByteArray &zip, QString *error)
{
    // Shares the caller's data and keeps it alive: libzip is told (the 0 below) not to free the
    // buffer and goes on reading from it.
    QByteArray bytes = zip;
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zerr);
    if (!source) {
        *error = QStringLiteral("not a zip archive（zip ファイルではありません）");
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, &zerr);
    if (!archive) {
        *error = QStringLiteral("not a readable zip archive: %1（zip ファイルとして読めません）")
                     .arg(QString::fromUtf8(zip_error_strerror(&zerr)));
        // The archive takes over the source only when opening succeeds; after a failure it must be
        // freed here. The message is built first, as it needs zerr.
        zip_source_free(source);
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    // libzip takes nothing at all for an archive without files.
    if (zip_get_num_entries(archive, 0) <= 0) {
        *error = QStringLiteral("an empty zip archive（空の zip ファイルです）");
        // Also frees the source, which belongs to the archive by now.
        zip_discard(archive);
        return nullptr;
    }
    return std::make_unique<ZipSource>(std::move(bytes), archive);
}

std::unique_ptr<FeedSource> FeedSource::fromFiles(QMap<QString, QByteArray> files)
{
    return std::make_unique<MemorySource>(std::move(files));
}

std::unique_ptr<FeedSource> FeedSource::open(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // A folder is accepted whatever it holds; missing files show only in has() and read().
    if (info.isDir())
        return std::make_unique<FolderSource>(path);
    const safefile::ReadResult file = safefile::readFile(path, kMaxArchiveBytes);
    if (!file.ok()) {
        *error = QStringLiteral("%1: %2").arg(path, file.problem.description());
        return nullptr;
    }
    // Kept apart from `error` so that the path can be put before it.
    QString why;
    auto source = fromZip(file.bytes, &why);
    if (!source)
        *error = QStringLiteral("%1: %2").arg(path, why);
    return source;
}

} // namespace gtfs
