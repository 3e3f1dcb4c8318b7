#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

// Where a feed's files come from: a .zip as companies publish it, or the
// folder it unpacks to. The files are named as the feed names them
// ("stops.txt"); no name found in an archive is ever used as a path on disk.
// Every file is read within a size limit, and all of them together within
// another, so that an archive that unpacks to far more than it holds (a zip
// bomb) is refused instead of filling the memory.
namespace gtfs {

// The largest file of a feed taken: stop_times.txt of a large city's
// buses runs to a few hundred MB; a bus company's to tens of MB.
constexpr qint64 kMaxEntryBytes = qint64(512) << 20;
// All files read from one feed together.
constexpr qint64 kMaxFeedBytes = qint64(1024) << 20;
// A .zip itself.
constexpr qint64 kMaxArchiveBytes = qint64(512) << 20;

class FeedSource {
public:
    virtual ~FeedSource() = default;

    // A feed at `path`: a folder, else a zip archive. Nothing, with
    // `error` (Japanese and English) set, when it is neither or cannot be
    // read.
    static std::unique_ptr<FeedSource> open(const QString &path, QString *error);
    // A zip archive held in memory.
    static std::unique_ptr<FeedSource> fromZip(const QByteArray &zip, QString *error);
    // Files held in memory, by name.
    static std::unique_ptr<FeedSource> fromFiles(QMap<QString, QByteArray> files);

    // Whether the feed has the file `name`.
    virtual bool has(const QString &name) const = 0;
    // The bytes of `name`; false with `error` (which does not name the
    // file) set when it is missing, too large, damaged or would take the
    // feed past its total limit.
    bool read(const QString &name, QByteArray *bytes, QString *error);

    qint64 bytesRead() const { return total_; }
    void setLimits(qint64 entry, qint64 feed)
    {
        entryLimit_ = entry;
        feedLimit_ = feed;
    }

protected:
    // At most `limit` bytes of `name`; more is refused.
    virtual bool readEntry(const QString &name, qint64 limit, QByteArray *bytes, QString *error) = 0;
    qint64 entryLimit_ = kMaxEntryBytes;
    qint64 feedLimit_ = kMaxFeedBytes;

private:
    qint64 total_ = 0;
};

// "512 MB" for a byte count.
QString sizeText(qint64 bytes);

} // namespace gtfs
