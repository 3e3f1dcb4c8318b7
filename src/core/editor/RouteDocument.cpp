/*
 * Edits the stops and fares of one route with undo, and reads and writes its file. An edit copies
 * content_, changes the copy and hands it to push, which keeps only the differing run of stops in
 * a command; the stack runs that command's redo at once, and change brings content_ up to date and
 * emits contentChanged. Opening or starting a route bypasses the stack: the history is cleared
 * first, since its steps hold positions in the old content. records and nameBytes stay parallel,
 * so whatever adds, removes or moves a stop does it in both.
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
#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

// What one undo step changed: the run of stops from `at` that differs
// between the content before and after, as it was and as it became. An edit
// of one fare keeps two stops, not two routes.
struct ContentDiff {
    int at = 0;
    QVector<FareRecord> beforeRecords, afterRecords;
    QVector<QByteArray> beforeNames, afterNames;

    // Counts equal stops from the front, then from the back, and keeps what lies between. Going
    // from A B C to A B X C gives head 2 and tail 1, so `at` is 2, the part before is empty and
    // the part after is X.
    static ContentDiff between(const RouteContent &before, const RouteContent &after)
    {
        const auto same = [&](int b, int a) {
            return before.records.at(b) == after.records.at(a)
                && before.nameBytes.at(b) == after.nameBytes.at(a);
        };
        const int nb = before.stops(), na = after.stops();
        int head = 0;
        while (head < nb && head < na && same(head, head))
            ++head;
        int tail = 0;
        // The tail may not reach into the head, or a stop would be counted twice: from A A to A A
        // A, head is 2, tail stays 0 and one A is added at 2.
        while (tail < nb - head && tail < na - head && same(nb - 1 - tail, na - 1 - tail))
            ++tail;
        ContentDiff d;
        d.at = head;
        d.beforeRecords = before.records.mid(head, nb - head - tail);
        d.beforeNames = before.nameBytes.mid(head, nb - head - tail);
        d.afterRecords = after.records.mid(head, na - head - tail);
        d.afterNames = after.nameBytes.mid(head, na - head - tail);
        return d;
    }

    // What the step keeps in memory, near enough.
    qint64 bytes() const
    {
        qint64 n = qint64(sizeof(*this));
        for (const QVector<FareRecord> *records : { &beforeRecords, &afterRecords })
            for (const FareRecord &r : *records)
                n += qint64(sizeof(FareRecord)) + 2 * r.Chimei.size();
        for (const QVector<QByteArray> *names : { &beforeNames, &afterNames })
            for (const QByteArray &b : *names)
                n += qint64(sizeof(QByteArray)) + b.size();
        return n;
    }
};

// One undo step. It holds a diff, not the full content, so undo and redo are right only when the
// document is exactly in the state after or before the step, which the stack's order ensures.
class ContentCommand : public QUndoCommand {
public:
    // `done`: the change is already in the document; the stack's first
    // redo, on pushing, leaves it.
    ContentCommand(RouteDocument &document, std::shared_ptr<const ContentDiff> diff, const QString &what,
        bool done = false)
        : QUndoCommand(what)
        , document_(document)
        , diff_(std::move(diff))
        , done_(done)
    {
    }
    void undo() override
    {
        document_.change(diff_->at, diff_->afterRecords.size(), diff_->beforeRecords, diff_->beforeNames);
    }
    void redo() override
    {
        // The flag is used up by the first call, so a redo after a later undo does apply the
        // change.
        if (std::exchange(done_, false))
            return;
        document_.change(diff_->at, diff_->beforeRecords.size(), diff_->afterRecords, diff_->afterNames);
    }
    const std::shared_ptr<const ContentDiff> &diff() const { return diff_; }
    qint64 bytes() const { return diff_->bytes() + 2 * text().size() + qint64(sizeof(*this)); }

private:
    RouteDocument &document_;
    std::shared_ptr<const ContentDiff> diff_;
    bool done_;
};

namespace {

// Prefers the number after the highest in use, and looks for the lowest gap only when the highest
// is kFareColumns: 1, 2, 5 gives 6, not 3.
int nextFreeTicket(const RouteContent &content)
{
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
    // QUndoStack takes a limit only while it is empty, so this belongs in the constructor.
    undo_.setUndoLimit(kUndoSteps);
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
    // The refusals are all above; up to here no member was touched, so a failed open leaves the
    // current document and its history alone.
    warning_ = file.truncated
        ? QStringLiteral("ファイルが途中で切れています。完全な停留所は%1件で、残りは空欄と0にしました。")
              .arg(file.completeRecords)
        : QString();
    undo_.clear();
    openedBytes_ = read.bytes;
    trailing_ = file.truncated ? QByteArray() : read.bytes.mid(file.endOffset);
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
    // Compares content, not the clean mark, so edits that cancel out or are undone give the opened
    // bytes back, even after a save in between.
    if (!openedBytes_.isEmpty() && content_ == opened_)
        return openedBytes_;
    return hy3::write(content_.records, content_.nameBytes) + trailing_;
}

Result<void> RouteDocument::save(const QString &path)
{
    const safefile::Problem problem = safefile::writeFile(path, fileBytes());
    if (!problem.ok())
        return Failure { problem.description() };
    // Must come before path_ changes, as the autosave file's name is made from path_; otherwise a
    // save under a new name would leave the old copy behind.
    discardAutosave();
    path_ = QFileInfo(path).absoluteFilePath();
    undo_.setClean();
    return {};
}

void RouteDocument::set(const RouteContent &content)
{
    content_ = content;
    emit contentChanged();
}

void RouteDocument::change(
    qsizetype at, qsizetype removed, const QVector<FareRecord> &records, const QVector<QByteArray> &names)
{
    content_.records.remove(at, removed);
    content_.nameBytes.remove(at, removed);
    // Makes room with blanks in both vectors, then copies over them; the signal waits until the
    // two are parallel again.
    content_.records.insert(at, records.size(), FareRecord {});
    content_.nameBytes.insert(at, names.size(), QByteArray {});
    std::copy(records.begin(), records.end(), content_.records.begin() + at);
    std::copy(names.begin(), names.end(), content_.nameBytes.begin() + at);
    emit contentChanged();
}

void RouteDocument::push(const RouteContent &after, const QString &what)
{
    if (after == content_)
        return;
    // The diff is taken while content_ is still the old content; push then runs redo, which
    // changes it.
    undo_.push(new ContentCommand(
        *this, std::make_shared<const ContentDiff>(ContentDiff::between(content_, after)), what));
    keepHistoryWithinBytes();
}

qint64 RouteDocument::undoBytes() const
{
    qint64 total = 0;
    // The cast needs every command on this stack to be a ContentCommand, so nothing else may be
    // pushed, macros included.
    for (int i = 0; i < undo_.count(); ++i)
        total += static_cast<const ContentCommand *>(undo_.command(i))->bytes();
    return total;
}

// The stack cannot let go of its oldest steps by itself: past the limit it
// is filled again with the newest steps, all of them done, as they were.
void RouteDocument::keepHistoryWithinBytes()
{
    if (undoBytes() <= kUndoBytes)
        return;
    // Called right after a push, so there is nothing to redo.
    struct Step {
        std::shared_ptr<const ContentDiff> diff;
        QString what;
        qint64 bytes;
    };
    std::vector<Step> steps;
    for (int i = 0; i < undo_.count(); ++i) {
        const auto *command = static_cast<const ContentCommand *>(undo_.command(i));
        steps.push_back({ command->diff(), command->text(), command->bytes() });
    }
    // The clean index counts done steps, and has to be read before clear sets it to 0.
    const int clean = undo_.cleanIndex();
    // Down to three quarters of the limit, so that this is not done again
    // at the very next edit; the newest step stays whatever its size.
    qint64 kept = 0;
    std::size_t first = steps.size();
    // Walks from newest to oldest: with three steps of 3 MiB, over the 8 MiB limit, the newest two
    // make 6 MiB and stay, and first is 1.
    while (first > 0 && (first == steps.size() || kept + steps[first - 1].bytes <= kUndoBytes * 3 / 4))
        kept += steps[--first].bytes;
    undo_.clear();
    for (std::size_t i = first; i < steps.size(); ++i) {
        // Pushed as done, since content_ already includes these changes; a real redo would apply
        // them twice.
        undo_.push(new ContentCommand(*this, steps[i].diff, steps[i].what, true));
        if (clean == int(i + 1))
            undo_.setClean();
    }
    // The saved state lay before the oldest kept step, or there was none, so undo cannot reach it;
    // without the reset, index 0 would count as saved. When clean equals first, index 0 is right.
    if (clean < int(first))
        undo_.resetClean();
}

void RouteDocument::setFares(const QVector<Cell> &cells, const QString &what)
{
    RouteContent after = content_;
    for (const Cell &c : cells) {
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
    // Moves the column only if no other stop needs the old one and nothing in the new one would be
    // overwritten. Going from ticket 5 to 9 copies Fare[4] to Fare[8] in each record and sets
    // Fare[4] to 0.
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
    if (stop < 0 || stop > content_.stops() || content_.stops() >= kFareRows)
        return;
    RouteContent after = content_;
    FareRecord r;
    r.Chimei = name;
    r.SeiriNum = qint16(nextFreeTicket(content_));
    after.records.insert(stop, r);
    after.nameBytes.insert(stop, cp932::encode(name));
    push(after, QStringLiteral("停留所の追加"));
}

void RouteDocument::removeStop(int stop)
{
    if (stop < 0 || stop >= content_.stops() || content_.stops() <= 1)
        return;
    RouteContent after = content_;
    const int ticket = after.records.at(stop).SeiriNum;
    after.records.removeAt(stop);
    after.nameBytes.removeAt(stop);
    // Counted in `after`, where the stop is already gone: 0 means that no remaining stop issues
    // the ticket, so its fares belong to nothing.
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
    // `to` is the index after the move: A B C with 0 to 2 becomes B C A. Fares travel with their
    // record, and the columns stay as they are.
    after.records.move(from, to);
    after.nameBytes.move(from, to);
    push(after, QStringLiteral("停留所の移動"));
}

QString RouteDocument::autosavePath() const
{
    const QString key = path_.isEmpty() ? QStringLiteral("untitled") : path_;
    // Hashing gives a name of fixed length without path separators; path_ is absolute, so one file
    // keeps one name whatever the working directory. Routes with no path share one.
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
