#pragma once

#include "core/fare/FareRecord.h"
#include "core/files/SafeFile.h"
#include "core/value/Result.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QVector>
#include <optional>

// The stops of a .hy3 fare data file as read, with what the reader noticed.
struct Hy3ReadResult {
    // N as stored in the file; 0 when the file is shorter than its count.
    int declaredCount = 0;
    // False when the file is too short to hold the record count.
    bool headerComplete = false;
    // max(0, min(N, the reader's cap)) records; those the file ends before
    // are cleared, and so are the fields of the record it ends inside.
    QVector<FareRecord> records;
    // The name of each record as its bytes in the file, parallel to records.
    QVector<QByteArray> nameBytes;
    // True when the file ends before the records read are complete.
    bool truncated = false;
    // Records read in full before the file ended (all of them when not
    // truncated); when truncated, record completeRecords + 1 is the one the
    // file ends in or before.
    int completeRecords = 0;
    // True when the file ends exactly between two records.
    bool endsBetweenRecords = false;
    // Where reading stopped: the end of the last record read when not
    // truncated (later bytes are never looked at), else the end of the file.
    qint64 endOffset = 0;

    // More records than the table has rows: the simulator refuses the file.
    bool exceedsTable() const { return declaredCount > kFareRows; }
};

namespace hy3 {

// Records read at most by default: enough for the caller to see one record
// beyond the table, which is where loading fails.
constexpr int kDefaultRecordCap = kFareRows + 1;

// Length in bytes of a record with a name of `nameLength` bytes.
constexpr qint64 recordSize(int nameLength)
{
    return 2 + qint64(nameLength) + 2 + 2 * kFareColumns;
}

// The largest file that `cap` records can take, longest names included:
// no byte beyond it is ever read, so a reader can stop loading there.
constexpr qint64 maxBytesFor(int cap)
{
    return 2 + qint64(cap) * recordSize(0xFFFF);
}

// Reads a whole fare data file from `bytes` in one pass: little-endian, the
// 16-bit record count N, then N records of name length, CP932 name bytes,
// ticket number and 150 fares. Never reads outside `bytes`, whatever the
// counts in it say, and stops after `cap` records.
Hy3ReadResult read(const QByteArray &bytes, int cap = kDefaultRecordCap);

// The same from an open device, taking from it only the bytes the records
// call for: the device's end is where a buffer's would be.
Hy3ReadResult read(QIODevice &device, int cap = kDefaultRecordCap);

// Reads the file at `path` as read() does, taking from it only the bytes its
// records call for. A file that is not a regular file or is larger than
// maxBytesFor(cap) is refused unread. Fails with the problem when the
// file cannot be opened or read.
Result<Hy3ReadResult, safefile::Problem> readFile(const QString &path, int cap = kDefaultRecordCap);

} // namespace hy3
