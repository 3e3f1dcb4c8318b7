/*
 * Turns a fare data file, as read, into a list of findings in English and Japanese, from plain
 * notes to fatal faults. check() puts the stop count first, then judges the file's structure, and
 * goes on to names, ticket numbers and fares if at least one record was read. Those three passes
 * gather places in string lists, one per kind of trouble, and listed() folds a list into a single
 * finding, so a fault repeated on many stops gives one entry. The passes share nothing but the
 * output list, which keeps the order of the calls. refused() reduces that list to a yes or no.
 */
#include "core/fare/FareCheck.h"

#include "core/chimei/CellLayout.h"
#include "core/fare/FareChart.h"
#include "core/panel/FareCells.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

using farecheck::Finding;
using farecheck::Severity;

// Each kind of warning names this many places, then counts the rest.
constexpr int kPlacesShown = 8;
// The stop-name display lays a name out in cells of two bytes.
constexpr int kCellBytes = 2;
// The close mode of the stop-name display; any mode scrolls alike.
constexpr int kAnyMode = 0;

// r counts from 1, as stops are numbered in the messages, and must name an existing record.
QString stopName(const QVector<FareRecord> &records, int r)
{
    return QStringLiteral("%1 %2").arg(r).arg(records.at(r - 1).Chimei);
}

// A warning listing its first places, and how many more there are.
Finding listed(Severity severity, const QString &title, const QString &japanese, const QStringList &places)
{
    // mid() returns what there is when the list is shorter, so short lists need no case of their
    // own. Ten places give the first eight, then "; … 2 more".
    QString tail = places.mid(0, kPlacesShown).join(QStringLiteral("; "));
    if (places.size() > kPlacesShown)
        tail += QStringLiteral("; … %1 more").arg(places.size() - kPlacesShown);
    // Both texts carry the full count, but the places themselves appear in the English message
    // alone.
    return { severity, QStringLiteral("%1 (%2): %3").arg(title).arg(places.size()).arg(tail),
        QStringLiteral("%1（%2件）").arg(japanese).arg(places.size()) };
}

// Works from the declared count and the reader's flags, not from the records, so it can run when
// none were read.
void structure(const Hy3ReadResult &file, QVector<Finding> &out)
{
    const int n = file.declaredCount;
    // The reader reports a count of 0 when the header is incomplete; returning here keeps that
    // from being reported again as a file without stops.
    if (!file.headerComplete) {
        out << Finding { Severity::Fatal, QStringLiteral("the file is too short to hold its record count"),
            QStringLiteral("ファイルが短すぎて停留所数がありません") };
        return;
    }
    // The reader clamps a count of 0 or less to no records, so check() ends after this pass for
    // such files.
    if (n < 0)
        out << Finding { Severity::Fatal, QStringLiteral("record count %1 is negative").arg(n),
            QStringLiteral("停留所数 %1 が負の値です").arg(n) };
    else if (n == 0)
        out << Finding { Severity::Fatal, QStringLiteral("record count is 0: the file holds no stop"),
            QStringLiteral("停留所数が0です") };
    // n is the count the file declares, not the number of records read, so the reader's cap does
    // not hide an excess. The test stands apart from the truncation test because a file can fail
    // both.
    if (n > kFareRows)
        out << Finding {
            Severity::Fatal,
            QStringLiteral("%1 stops; the simulator takes at most %2 and refuses the file")
                .arg(n)
                .arg(kFareRows),
            QStringLiteral("停留所が%1あります。シミュレーターは%2までしか読めません").arg(n).arg(kFareRows)
        };
    // completeRecords + 1 is the record at which the data ran out. A file declaring 10 stops that
    // breaks off within the fourth gives "inside record 4 of 10: only 3 records are complete"; one
    // ending right after the third gives "before record 4".
    if (file.truncated)
        out << Finding { Severity::Fatal,
            QStringLiteral("the file ends %1 record %2 of %3: only %4 records are complete")
                .arg(file.endsBetweenRecords ? QStringLiteral("before") : QStringLiteral("inside"))
                .arg(file.completeRecords + 1)
                .arg(n)
                .arg(file.completeRecords),
            QStringLiteral("ファイルが途中で切れています（完全な停留所は%1件）").arg(file.completeRecords) };
}

// Needs at least one record, since the longest name is looked up after the loop whatever the loop
// found, and one nameBytes entry per record. Lengths are those of the stored bytes, not of the
// decoded text.
void names(const Hy3ReadResult &file, QVector<Finding> &out)
{
    const QVector<FareRecord> &records = file.records;
    int longest = 0;
    QStringList scrolling;
    QStringList empty;
    QStringList undecodable;
    QStringList controls;
    for (int r = 1; r <= records.size(); ++r) {
        const int bytes = int(file.nameBytes.at(r - 1).size());
        // longest is an index from 0, while r counts from 1. The strict comparison keeps the first
        // of several equally long names.
        if (bytes > int(file.nameBytes.at(longest).size()))
            longest = r - 1;
        if (farecheck::nameScrolls(bytes))
            scrolling << stopName(records, r);
        if (bytes == 0)
            empty << QString::number(r);
        if (records.at(r - 1).Chimei.contains(QChar::ReplacementCharacter))
            undecodable << QString::number(r);
        // No trail byte of code page 932 is below 0x40, so a byte below 0x20
        // (or 0x7F) is a control character of its own: a tab left from a
        // tab-separated row, a line break.
        const QByteArray &name = file.nameBytes.at(r - 1);
        // Without the cast, a platform with signed char would see a lead byte such as 0x83 as
        // negative, hence below 0x20, and list ordinary Japanese names here.
        if (std::any_of(name.begin(), name.end(), [](char b) { return uchar(b) < 0x20 || b == 0x7F; }))
            controls << QString::number(r);
    }
    const int bytes = int(file.nameBytes.at(longest).size());
    out << Finding { Severity::Note,
        QStringLiteral("longest name: %1, %2 bytes%3")
            .arg(stopName(records, longest + 1))
            .arg(bytes)
            .arg(farecheck::nameScrolls(bytes) ? QStringLiteral(", scrolls")
                                               : QStringLiteral(", fits without scrolling")),
        QStringLiteral("最長の停留所名は%1バイト（%2）")
            .arg(bytes)
            .arg(farecheck::nameScrolls(bytes) ? QStringLiteral("スクロール表示")
                                               : QStringLiteral("スクロールなし")) };
    if (!scrolling.isEmpty())
        out << listed(Severity::Note,
            QStringLiteral("names over %1 bytes scroll").arg(farecheck::scrollingNameBytes()),
            QStringLiteral("スクロールする停留所名"), scrolling);
    if (!empty.isEmpty())
        out << listed(Severity::Warning, QStringLiteral("stops without a name"),
            QStringLiteral("名前のない停留所"), empty);
    if (!undecodable.isEmpty())
        out << listed(Severity::Warning, QStringLiteral("names with bytes that are no code page 932 text"),
            QStringLiteral("シフトJISとして読めない停留所名"), undecodable);
    if (!controls.isEmpty())
        out << listed(Severity::Warning,
            QStringLiteral("names holding control characters (tabs, line breaks)"),
            QStringLiteral("制御文字（タブ・改行など）を含む停留所名"), controls);
}

void tickets(const QVector<FareRecord> &records, QVector<Finding> &out)
{
    // The ordered map hands the tickets out in ascending order, which the run building below
    // depends on. Only numbers that have a fare column enter it.
    std::map<int, QStringList> byTicket;
    QStringList without;
    QStringList outside;
    QStringList beyondCells;
    for (int r = 1; r <= records.size(); ++r) {
        const int t = records.at(r - 1).SeiriNum;
        if (t == farechart::kNoTicket)
            without << stopName(records, r);
        else if (!farechart::hasColumn(t))
            outside << QStringLiteral("%1: %2").arg(stopName(records, r)).arg(t);
        else
            byTicket[t] << QString::number(r);
        // Tested apart from the chain above because such a ticket is still issued and must also
        // stand in byTicket.
        if (farechart::hasColumn(t) && t > kFareCells)
            beyondCells << QStringLiteral("%1: %2").arg(stopName(records, r)).arg(t);
    }
    QStringList issued;
    QStringList duplicates;
    // Runs of numbers as ranges: "1-23 30".
    int runStart = 0;
    // An end below the start means that no run is open, so closeRun() adds nothing before the
    // first ticket or when there are no tickets.
    int runEnd = -1;
    auto closeRun = [&] {
        if (runEnd < runStart)
            return;
        issued << (runEnd == runStart ? QString::number(runStart)
                                      : QStringLiteral("%1-%2").arg(runStart).arg(runEnd));
    };
    for (const auto &[ticket, stops] : byTicket) {
        // Tickets 1, 2, 3, 5: 1 opens a run, 2 and 3 extend it, and 5 is not 3 + 1, so "1-3" is
        // closed and a run opens at 5.
        if (ticket != runEnd + 1 || runEnd < runStart) {
            closeRun();
            runStart = ticket;
        }
        runEnd = ticket;
        if (stops.size() > 1)
            duplicates
                << QStringLiteral("ticket %1 at stops %2").arg(ticket).arg(stops.join(QLatin1Char(',')));
    }
    // The loop closes a run only on meeting the next one, so the last run would be lost without
    // this call.
    closeRun();
    out << Finding { Severity::Note,
        QStringLiteral("tickets issued: %1")
            .arg(issued.isEmpty() ? QStringLiteral("none") : issued.join(QLatin1Char(' '))),
        QStringLiteral("整理券番号: %1").arg(issued.join(QLatin1Char(' '))) };
    if (!without.isEmpty())
        out << listed(Severity::Note, QStringLiteral("stops issuing no ticket"),
            QStringLiteral("整理券を出さない停留所"), without);
    if (!duplicates.isEmpty())
        out << listed(Severity::Warning, QStringLiteral("duplicate ticket numbers"),
            QStringLiteral("重複した整理券番号"), duplicates);
    if (!outside.isEmpty())
        out << listed(Severity::Warning, QStringLiteral("ticket numbers outside 1..150"),
            QStringLiteral("1〜150の範囲外の整理券番号"), outside);
    if (!beyondCells.isEmpty())
        out << listed(Severity::Warning,
            QStringLiteral("ticket numbers above %1, whose fares show only with ページ切替表示")
                .arg(kFareCells),
            QStringLiteral("%1を超える整理券番号（運賃はページ切替表示のときだけ表示されます）")
                .arg(kFareCells),
            beyondCells);
}

void fares(const QVector<FareRecord> &records, QVector<Finding> &out)
{
    // The first stop issuing each ticket number.
    std::array<int, kFareColumns> firstIssued {};
    QStringList early;
    QStringList falling;
    std::array<int, kFareColumns> lastFareRow {};
    QStringList controlColumns;
    std::array<int, kFareColumns> controlUses {};
    QStringList holes;
    QStringList negative;
    // Beyond the fare cells, a column that no stop's ticket names holds
    // control values; one that a ticket names holds that ticket's fares.
    std::array<bool, kFareColumns> named {};
    // Filled from all stops before any fare is judged, so a column whose ticket is issued only
    // further along counts as fares from the first row on.
    for (const FareRecord &record : records)
        if (farechart::hasColumn(record.SeiriNum))
            named[size_t(record.SeiriNum - 1)] = true;
    for (int r = 1; r <= records.size(); ++r) {
        const FareRecord &record = records.at(r - 1);
        for (int k = 1; k <= kFareColumns; ++k) {
            const qint16 fare = record.fare(k);
            if (fare == 0)
                continue;
            // Must come before the issuer test, which would otherwise report each control value as
            // a fare for an unissued ticket.
            if (k > kFareCells && !named[size_t(k - 1)]) {
                ++controlUses[size_t(k - 1)];
                continue;
            }
            // Holds 0 until a stop before r has issued ticket k, because a row's own ticket is
            // entered at the end of its turn. A fare in the stop's own new column therefore counts
            // as early.
            const int issuer = firstIssued[size_t(k - 1)];
            if (issuer == 0 || issuer >= r) {
                early << QStringLiteral("stop %1, ticket %2: %3").arg(stopName(records, r)).arg(k).arg(fare);
                continue;
            }
            if (fare < 0) {
                // -1 is lit as "-1", the one negative value the display shows.
                if (fare != -1)
                    negative << QStringLiteral("stop %1, ticket %2: %3")
                                    .arg(stopName(records, r))
                                    .arg(k)
                                    .arg(fare);
                // Leaves lastFareRow alone, so negative values take no part in the comparison of
                // rising fares.
                continue;
            }
            // Compares with the last positive fare in the column, skipping dark rows: 200 at stop
            // 3, 0 at stop 4 and 180 at stop 5 are reported as a fall from stop 3 to stop 5. Equal
            // fares pass.
            const int previous = lastFareRow[size_t(k - 1)];
            if (previous && records.at(previous - 1).fare(k) > fare)
                falling << QStringLiteral("ticket %1: %2 at stop %3, %4 at stop %5")
                               .arg(k)
                               .arg(records.at(previous - 1).fare(k))
                               .arg(previous)
                               .arg(fare)
                               .arg(r);
            lastFareRow[size_t(k - 1)] = r;
        }
        // A dark cell among the fares of the tickets issued before this
        // stop, in their order of issue: a fare left out.
        std::vector<int> issuedBefore;
        for (int j = 1; j < r; ++j) {
            const int t = records.at(j - 1).SeiriNum;
            // A ticket number issued twice is taken at its first stop only, so it appears once in
            // the order.
            if (farechart::hasColumn(t) && firstIssued[size_t(t - 1)] == j)
                issuedBefore.push_back(t);
        }
        int firstFare = -1;
        int lastFare = -1;
        for (int i = 0; i < int(issuedBefore.size()); ++i) {
            if (record.fare(issuedBefore[size_t(i)]) != 0) {
                if (firstFare < 0)
                    firstFare = i;
                lastFare = i;
            }
        }
        // Looks strictly between the first and last nonzero fares, so zeros at either end are not
        // reported. Fares 0, 200, 0, 150 for tickets 1 to 4 give firstFare 1 and lastFare 3, and
        // ticket 3 is the hole.
        for (int i = firstFare + 1; firstFare >= 0 && i < lastFare; ++i) {
            const int k = issuedBefore[size_t(i)];
            if (record.fare(k) == 0)
                holes << QStringLiteral("stop %1, ticket %2").arg(stopName(records, r)).arg(k);
        }
        const int t = record.SeiriNum;
        // Keeps the first issuer when a later stop repeats the number. Moving this above the fare
        // loop would change which fares count as early.
        if (farechart::hasColumn(t) && firstIssued[size_t(t - 1)] == 0)
            firstIssued[size_t(t - 1)] = r;
    }
    for (int k = kFareCells + 1; k <= kFareColumns; ++k)
        if (controlUses[size_t(k - 1)])
            controlColumns << QStringLiteral("column %1 on %2 stops").arg(k).arg(controlUses[size_t(k - 1)]);
    if (!early.isEmpty())
        out << listed(Severity::Warning, QStringLiteral("fares for a ticket no earlier stop issues"),
            QStringLiteral("まだ発行されていない整理券の運賃"), early);
    if (!falling.isEmpty())
        out << listed(Severity::Warning, QStringLiteral("fares that fall along the route"),
            QStringLiteral("先の停留所で安くなる運賃"), falling);
    if (!holes.isEmpty())
        out << listed(Severity::Warning,
            QStringLiteral("fares of 0 between fares (a dark cell where a fare is expected)"),
            QStringLiteral("運賃の間にある0（運賃が表示されません）"), holes);
    if (!negative.isEmpty())
        out << listed(Severity::Warning, QStringLiteral("negative fares other than -1"),
            QStringLiteral("-1以外の負の運賃"), negative);
    if (!controlColumns.isEmpty())
        out << listed(Severity::Note,
            QStringLiteral(
                "values beyond column %1 that no ticket's column holds (not fares: step sounds or data)")
                .arg(kFareCells),
            QStringLiteral("%1列目より後の値（運賃表示なし。効果音やデータ用）").arg(kFareCells),
            controlColumns);
}

} // namespace

namespace farecheck {

// Tries lengths upwards from 1 and ends only because the layout scrolls at some length; a layout
// that never scrolled would loop on.
int scrollingNameBytes()
{
    int bytes = 0;
    while (!nameScrolls(bytes + 1))
        ++bytes;
    return bytes;
}

bool nameScrolls(int nameBytes)
{
    // The division drops an odd last byte: 17 bytes count as 8 cells, the same as 16.
    return chimei::cellLayout(nameBytes / kCellBytes, kAnyMode).scrolls;
}

// The early return protects names(), which needs a record. Fatal findings alone do not stop the
// later passes: a truncated file is still examined, with the records after the break in their
// cleared state.
QVector<Finding> check(const Hy3ReadResult &file)
{
    QVector<Finding> out;
    out << Finding { Severity::Note, QStringLiteral("%1 stops").arg(file.declaredCount),
        QStringLiteral("停留所数 %1").arg(file.declaredCount) };
    structure(file, out);
    if (file.records.isEmpty())
        return out;
    names(file, out);
    tickets(file.records, out);
    fares(file.records, out);
    return out;
}

// Notes and warnings do not count, and an empty list is not refused.
bool refused(const QVector<Finding> &findings)
{
    for (const Finding &f : findings)
        if (f.severity == Severity::Fatal)
            return true;
    return false;
}

} // namespace farecheck
