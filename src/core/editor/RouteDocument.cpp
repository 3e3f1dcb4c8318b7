/*
 * Edits a fare file through snapshots of its whole content. An edit checks its arguments, changes
 * a copy and hands it to push, which puts a command on the undo stack; the stack runs redo at
 * once, and that calls set, the one place that stores the content and signals the change. Opening
 * a file and starting a route go round the stack instead: they clear it, call set directly and
 * mark it clean. That clean mark is what modified() reports, so it also decides whether autosave
 * writes its copy or deletes it.
 */
#include "core/editor/RouteDocument.h"

#include "core/fare/FareChart.h"
#include "core/fare/Hy3Reader.h"
#include "core/fare/Hy3Writer.h"
#include "core/files/SafeFile.h"
#include "core/text/Cp932.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUndoCommand>
#include <array>

// One undo step: the content before and after. A whole fare file is small
// (at most 301 stops of about 300 bytes), so keeping both is simpler and
// safer than recording each kind of edit's inverse.
class ContentCommand : public QUndoCommand {
public:
    ContentCommand(RouteDocument &document, RouteContent before, RouteContent after, const QString &what)
        : QUndoCommand(what)
        , document_(document)
        , before_(std::move(before))
        , after_(std::move(after))
    {
    }
    void undo() override { document_.set(before_); }
    void redo() override { document_.set(after_); }

private:
    // Not owned: the document holds the stack that holds this command.
    RouteDocument &document_;
    RouteContent before_;
    RouteContent after_;
};

namespace {

// Takes the number after the highest in use, and fills gaps only once the last column is taken.
// With 1, 2 and 5 in use it gives 6; with 1 and 150 in use it gives 2.
int nextFreeTicket(const RouteContent &content)
{
    // One element more than there are columns, so a ticket number is its own index and element 0
    // stays unused.
    std::array<bool, kFareColumns + 1> used {};
    for (const FareRecord &r : content.records)
        if (farechart::hasColumn(r.SeiriNum))
            used[size_t(r.SeiriNum)] = true;
    int highest = 0;
    for (int t = 1; t <= kFareColumns; ++t)
        if (used[size_t(t)])
            highest = t;
    if (highest < kFareColumns)
        return highest + 1;
    for (int t = 1; t <= kFareColumns; ++t)
        if (!used[size_t(t)])
            return t;
    return farechart::kNoTicket;
}

int issuers(const RouteContent &content, int ticket)
{
    int n = 0;
    for (const FareRecord &r : content.records)
        n += r.SeiriNum == ticket ? 1 : 0;
    return n;
}

// A fare of 0 counts as no fare, in every stop's record.
bool columnEmpty(const RouteContent &content, int column)
{
    for (const FareRecord &r : content.records)
        if (r.fare(column) != 0)
            return false;
    return true;
}

} // namespace

RouteDocument::RouteDocument(QObject *parent)
    : QObject(parent)
{
}

Result<void> RouteDocument::open(const QString &path)
{
    constexpr int kEveryRecord = 0x7FFF;
    safefile::ReadResult read = safefile::readFile(path, hy3::maxBytesFor(kFareRows + 1));
    if (!read.ok())
        return Failure { read.problem.description() };
    const Hy3ReadResult file = hy3::read(read.bytes, kEveryRecord);
    if (!file.headerComplete || file.declaredCount < 1)
        return Failure { QStringLiteral("停留所が1つもありません（停留所数 %1）。").arg(file.declaredCount) };
    if (file.exceedsTable())
        return Failure { QStringLiteral("停留所が%1あります。%2までしか扱えません。")
                             .arg(file.declaredCount)
                             .arg(kFareRows) };
    // The refusals above come before this first change to a member, so a failed open leaves the
    // current document as it was.
    warning_ = file.truncated
        ? QStringLiteral("ファイルが途中で切れています。完全な停留所は%1件で、残りは空欄と0にしました。")
              .arg(file.completeRecords)
        : QString();
    // The old steps hold snapshots of the previous route; undoing one would bring that route back
    // under the new path.
    undo_.clear();
    openedBytes_ = read.bytes;
    // A file cut short has nothing after its last record to carry over.
    trailing_ = file.truncated ? QByteArray() : read.bytes.mid(file.endOffset);
    // Kept beside openedBytes_ so that fileBytes can tell whether those bytes still describe the
    // content.
    opened_ = RouteContent { file.records, file.nameBytes };
    path_ = QFileInfo(path).absoluteFilePath();
    set(opened_);
    undo_.setClean();
    return {};
}

void RouteDocument::newRoute(int stops)
{
    RouteContent content;
    for (int s = 1; s <= stops; ++s) {
        FareRecord r;
        r.Chimei = QStringLiteral("停留所%1").arg(s);
        r.SeiriNum = qint16(s);
        content.records << r;
        content.nameBytes << cp932::encode(r.Chimei);
    }
    undo_.clear();
    opened_ = {};
    // With no bytes kept, fileBytes encodes the records, as a new route has no file behind it.
    openedBytes_.clear();
    trailing_.clear();
    path_.clear();
    warning_.clear();
    set(content);
    undo_.setClean();
}

void RouteDocument::replace(const RouteContent &content, const QString &what)
{
    push(content, what);
}

QByteArray RouteDocument::fileBytes() const
{
    // Compares content rather than asking the undo stack, so an edit changed back by hand also
    // gives the file's own bytes. A file that was cut short comes back just as short if nothing
    // changed.
    if (!openedBytes_.isEmpty() && content_ == opened_)
        return openedBytes_;
    return hy3::write(content_.records, content_.nameBytes) + trailing_;
}

Result<void> RouteDocument::save(const QString &path)
{
    const safefile::Problem problem = safefile::writeFile(path, fileBytes());
    if (!problem.ok())
        return Failure { problem.description() };
    // Must come before path_ changes: the autosave name is derived from path_, and the copy to
    // delete is the one under the old path.
    discardAutosave();
    path_ = QFileInfo(path).absoluteFilePath();
    undo_.setClean();
    return {};
}

// Edits go through push instead; a direct call changes the content without an undo step.
void RouteDocument::set(const RouteContent &content)
{
    content_ = content;
    emit contentChanged();
}

void RouteDocument::push(const RouteContent &after, const QString &what)
{
    // An edit that changes nothing leaves no undo step and does not make the document count as
    // modified.
    if (after == content_)
        return;
    // The command takes its own copy of content_ before the push, which overwrites content_
    // through redo.
    undo_.push(new ContentCommand(*this, content_, after, what));
}

void RouteDocument::setFares(const QVector<Cell> &cells, const QString &what)
{
    RouteContent after = content_;
    for (const Cell &c : cells) {
        // A cell outside the chart is skipped and the others still apply, together as one undo
        // step. If a cell occurs twice, the later fare stays.
        if (c.stop < 0 || c.stop >= after.stops() || c.column < 1 || c.column > kFareColumns)
            continue;
        after.records[c.stop].Fare[size_t(c.column - 1)] = c.fare;
    }
    push(after, what);
}

Result<void> RouteDocument::renameStop(int stop, const QString &name)
{
    if (stop < 0 || stop >= content_.stops())
        return Failure { QStringLiteral("その停留所はありません。") };
    int bad = -1;
    // The encoder sets bad to the position of a character it cannot write, which the message
    // quotes; -1 means the whole name fits.
    const QByteArray bytes = cp932::encode(name, &bad);
    if (bad >= 0)
        return Failure { QStringLiteral("「%1」はシフトJIS（CP932）で書けません。").arg(name.mid(bad, 1)) };
    // The same text keeps its bytes, which may be a form of it that the
    // encoder would not write (the NEC and IBM duplicates).
    if (content_.records.at(stop).Chimei == name)
        return {};
    RouteContent after = content_;
    after.records[stop].Chimei = name;
    after.nameBytes[stop] = bytes;
    push(after, QStringLiteral("停留所名の変更"));
    return {};
}

void RouteDocument::setTicket(int stop, int ticket)
{
    if (stop < 0 || stop >= content_.stops() || ticket < -32768 || ticket > 32767)
        return;
    RouteContent after = content_;
    const int old = after.records.at(stop).SeiriNum;
    if (old == ticket)
        return;
    after.records[stop].SeiriNum = qint16(ticket);
    // Fares are stored by ticket, so a renumbered stop would lose its column. If a stop is the
    // sole issuer of 3 and becomes 7, column 3 of every record moves to 7 and is cleared. With
    // another issuer of 3 the fares stay, as they are that stop's too. The counts use content_,
    // where the stop still has its old number.
    if (farechart::hasColumn(old) && farechart::hasColumn(ticket) && issuers(content_, old) == 1
        && issuers(content_, ticket) == 0 && columnEmpty(content_, ticket)) {
        for (FareRecord &r : after.records) {
            r.Fare[size_t(ticket - 1)] = r.Fare[size_t(old - 1)];
            r.Fare[size_t(old - 1)] = 0;
        }
    }
    push(after, QStringLiteral("整理券番号の変更"));
}

void RouteDocument::insertStop(int stop, const QString &name)
{
    // An index equal to the stop count is valid and appends.
    if (stop < 0 || stop > content_.stops() || content_.stops() >= kFareRows)
        return;
    RouteContent after = content_;
    FareRecord r;
    r.Chimei = name;
    r.SeiriNum = qint16(nextFreeTicket(content_));
    after.records.insert(stop, r);
    // Names and records are parallel, so both lists take the new stop at the same index.
    after.nameBytes.insert(stop, cp932::encode(name));
    push(after, QStringLiteral("停留所の追加"));
}

void RouteDocument::removeStop(int stop)
{
    // The last stop cannot be removed; open refuses a file without stops as well.
    if (stop < 0 || stop >= content_.stops() || content_.stops() <= 1)
        return;
    RouteContent after = content_;
    const int ticket = after.records.at(stop).SeiriNum;
    after.records.removeAt(stop);
    after.nameBytes.removeAt(stop);
    // Counted after the removal, so any issuer found is another stop, whose fares must stay.
    // Otherwise the column is cleared, or a stop given this number later would inherit old fares.
    if (farechart::hasColumn(ticket) && issuers(after, ticket) == 0)
        for (FareRecord &r : after.records)
            r.Fare[size_t(ticket - 1)] = 0;
    push(after, QStringLiteral("停留所の削除"));
}

void RouteDocument::moveStop(int from, int to)
{
    if (from < 0 || from >= content_.stops() || to < 0 || to >= content_.stops() || from == to)
        return;
    RouteContent after = content_;
    // The whole record moves, with its ticket and its fares. No column has to shift, since columns
    // go by ticket number and not by position.
    after.records.move(from, to);
    after.nameBytes.move(from, to);
    push(after, QStringLiteral("停留所の移動"));
}

// The name is the first 16 hex digits of a hash of the path, so the same path leads to the same
// copy in every session. A route without a path uses a fixed key.
QString RouteDocument::autosavePath() const
{
    const QString key = path_.isEmpty() ? QStringLiteral("untitled") : path_;
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/michikaze/autosave/") + QString::fromLatin1(hash) + QStringLiteral(".hy3");
}

void RouteDocument::autosave() const
{
    if (!modified()) {
        discardAutosave();
        return;
    }
    const QString file = autosavePath();
    QDir().mkpath(QFileInfo(file).path());
    // A failed autosave leaves the last one; the document itself is intact.
    (void)safefile::writeFile(file, hy3::write(content_.records, content_.nameBytes) + trailing_);
}

void RouteDocument::discardAutosave() const
{
    QFile::remove(autosavePath());
}
