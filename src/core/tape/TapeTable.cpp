#include "core/tape/TapeTable.h"

#include "core/files/SafeFile.h"
#include "core/tape/TapeFileLocator.h"
#include "core/tape/TapeRecord.h"
#include "core/text/Cp932.h"
#include "core/text/Lines.h"

TapeLoadResult TapeTable::load(const QString &folder, const QString &route)
{
    count_ = 0;
    TapeLoadResult result;
    const QString path = tape::locateFile(folder, route);
    if (path.isEmpty()) {
        result.status = TapeLoadResult::Status::NotFound;
    } else if (const safefile::ReadResult file = safefile::readFile(path, tape::kMaxFileBytes); !file.ok()) {
        result.status = TapeLoadResult::Status::Unreadable;
        result.reason = file.problem.description();
    } else {
        result = loadBytes(file.bytes);
    }
    result.fileName = tape::fileNameFor(route);
    return result;
}

TapeLoadResult TapeTable::loadBytes(const QByteArray &bytes)
{
    TapeLoadResult result;
    // CR, LF and CR LF all end a line; a last line needs no line end.
    // Splitting after decoding is safe: no CP932 trail byte is CR or LF.
    QStringList lines = textlines::split(cp932::decode(bytes));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    count_ = int(lines.size());
    if (count_ == 0) {
        // The old items stay where they were but are out of reach.
        result.status = TapeLoadResult::Status::Empty;
        return result;
    }
    items_ = QVector<TapeItem>(count_);
    for (pos_ = 1; pos_ <= count_; ++pos_) {
        QString reason;
        if (!tape::parseRecord(lines[pos_ - 1], &items_[pos_ - 1], &reason)) {
            result.status = TapeLoadResult::Status::BadRecord;
            result.line = pos_;
            result.reason = reason;
            return result;
        }
    }
    pos_ = 0;
    result.status = TapeLoadResult::Status::Loaded;
    return result;
}

qint16 TapeTable::GetTapeSoundFlag(int nPos) const
{
    const TapeItem *it = item(nPos);
    return it ? it->SoundFlag : 0;
}

qint16 TapeTable::GetTapeLinkFlag(int nPos) const
{
    const TapeItem *it = item(nPos);
    return it ? it->LinkFlag : 0;
}

const TapeItem *TapeTable::item(int nPos) const
{
    if (nPos < 1 || nPos > count_ || nPos > items_.size())
        return nullptr;
    return &items_[nPos - 1];
}
