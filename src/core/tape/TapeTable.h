#pragma once

#include "core/tape/TapeItem.h"
#include "core/tape/TapeLoadResult.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace tape {
// An announcement file holds a line per stop: 1 MB is far more than any
// route needs, and a file beyond it is refused unread, so that a huge file
// or a link to a device cannot fill the memory or freeze the panel.
constexpr qint64 kMaxFileBytes = qint64(1) << 20;
} // namespace tape

// The route's announcement list: items 1..GetTapeCount() and the position
// of the item last announced (0: before the first). A load replaces it
// whole; only the playback steps move the position.
class TapeTable {
public:
    // Reads `folder` + `route` + "tp.csv". On a failure the table is left as
    // the reading left it: the count is the file's line count (0 when it
    // could not be opened), the items before the bad record are stored and
    // the position is the bad record's number; the caller disables the tape.
    TapeLoadResult load(const QString &folder, const QString &route);
    // The same for the file's bytes, already read; `fileName` stays empty.
    TapeLoadResult loadBytes(const QByteArray &bytes);

    int GetTapeCount() const { return count_; }
    int GetTapePos() const { return pos_; }
    // The flags of item `nPos`, 0 outside 1..GetTapeCount().
    qint16 GetTapeSoundFlag(int nPos) const;
    qint16 GetTapeLinkFlag(int nPos) const;
    // Item `nPos`, or nullptr when there is no such item.
    const TapeItem *item(int nPos) const;

    void setTapePos(int nPos) { pos_ = nPos; }

private:
    QVector<TapeItem> items_; // items_[0] is item 1
    int count_ = 0;
    int pos_ = 0;
};
