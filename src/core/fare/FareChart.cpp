/*
 * Converts between the triangular fare chart, with one CSV row per stop, and FareRecords, whose
 * fares are indexed by ticket number. read() finds the earlier stop from a fare's position in the
 * row and stores the fare under that stop's ticket number; fareBetween() looks it up the same way,
 * and write() uses that to lay the fares out by position again. obstacle() names the first reason
 * why records do not fit the chart form. read() collects faults instead of stopping at the first,
 * so its records are the whole chart only when its errors are empty.
 */
#include "core/fare/FareChart.h"

#include "core/fare/CsvFields.h"
#include "core/fare/CsvLine.h"
#include "core/fare/CsvSource.h"
#include "core/fare/NameEscape.h"
#include "core/text/Cp932.h"

#include <array>

namespace {

// Spreadsheets pad short rows with empty cells, and each would count as a fare too many for the
// early stops. The first two fields stay, since an empty ticket number has a meaning of its own.
void dropTrailingEmpty(QStringList &fields)
{
    while (fields.size() > 2 && fields.last().trimmed().isEmpty())
        fields.removeLast();
}

// A chart's columns start after the name and the ticket number.
constexpr int kFirstFareField = 3;

} // namespace

namespace farechart {

ReadResult read(const QByteArray &csv)
{
    ReadResult result;
    farecsv::Source source = farecsv::readLines(csv);
    result.encoding = source.encoding;
    result.errors = source.errors;
    // The ticket number of each stop read so far; nothing for a stop whose
    // line failed, which then checks no later line against it.
    QVector<std::optional<int>> tickets;
    // The faults of rows giving more fares than earlier stops: when the
    // first stop has one, the chart was written the other way round, and
    // one hint replaces them all.
    QVector<qsizetype> tooManyFares;
    bool upperTriangle = false;
    // `line` must be a reference into source.lines, because the header check compares its address
    // with that of the first line.
    for (const farecsv::SourceLine &line : std::as_const(source.lines)) {
        farecsv::FieldReader in(result.errors, line.number);
        csvline::Split split = csvline::split(line.text, source.separator);
        // A row of titles above the stops is reported once and not read.
        if (!split.badField && &line == &source.lines.first() && farecsv::isHeaderRow(split.fields)) {
            result.errors << farecsv::headerRowError(line.number);
            continue;
        }
        // The stop takes its place before anything can fail, so a faulty line still counts and the
        // fare positions of later rows keep matching their stops.
        const int r = int(tickets.size()) + 1;
        tickets << std::nullopt;
        if (split.badField) {
            in.fail(split.badField, split.error, QStringLiteral("引用符（\"）の使い方が誤っています"));
            continue;
        }
        // Only the first stop past the limit is reported; the later ones are still checked for
        // other faults but give no record.
        if (r == kFareRows + 1) {
            in.fail(0, QStringLiteral("more than %1 stops").arg(kFareRows),
                QStringLiteral("停留所が%1を超えています").arg(kFareRows));
        }
        dropTrailingEmpty(split.fields);
        const int fares = int(split.fields.size()) - 2;
        // Stop r has r - 1 stops before it, so the first row may hold no fares and the third at
        // most two.
        if (fares > r - 1) {
            upperTriangle = upperTriangle || r == 1;
            // This is the index that the fault added next will have, so it must be taken before
            // fail().
            tooManyFares << result.errors.size();
            in.fail(kFirstFareField + r - 1,
                QStringLiteral("stop %1 has %2 earlier stops but the line gives %3 fares")
                    .arg(r)
                    .arg(r - 1)
                    .arg(fares),
                QStringLiteral("%1番目の停留所の前には%2停留所しかありませんが、運賃が%3個あります")
                    .arg(r)
                    .arg(r - 1)
                    .arg(fares));
            continue;
        }
        FareRecord record;
        const std::optional<QByteArray> name = in.name(split.fields.at(0), 1);
        bool ok = name.has_value();
        const QString ticketField = split.fields.value(1);
        // An empty ticket field stands for the stop's position, so the third stop gets ticket 3. A
        // written 0 is different: that stop issues no ticket.
        std::optional<qint16> ticket
            = ticketField.trimmed().isEmpty() ? std::optional<qint16>(qint16(r)) : in.number(ticketField, 2);
        const bool byPosition = ticketField.trimmed().isEmpty();
        if (ticket && byPosition && !hasColumn(*ticket)) {
            in.fail(2,
                QStringLiteral(
                    "stop %1 cannot take its position as ticket number (1..%2); give one, or 0 for "
                    "a stop that issues none")
                    .arg(r)
                    .arg(kFareColumns),
                QStringLiteral("%1番目の停留所は位置を整理券番号にできません（1〜%2）。番号を書くか、整理券を"
                               "出さない停留所は0にしてください")
                    .arg(r)
                    .arg(kFareColumns));
            ticket.reset();
        } else if (ticket && *ticket != kNoTicket && !hasColumn(*ticket)) {
            in.fail(2,
                QStringLiteral(
                    "ticket number %1 has no fare column; use 1..%2, or 0 for a stop that issues none")
                    .arg(*ticket)
                    .arg(kFareColumns),
                QStringLiteral(
                    "整理券番号 %1 には運賃の列がありません。1〜%2、整理券を出さない停留所は0にしてください")
                    .arg(*ticket)
                    .arg(kFareColumns));
            ticket.reset();
        }
        ok = ticket.has_value() && ok;
        // Which earlier stop gave each column its fare, to find two stops
        // with one ticket number whose fares differ.
        std::array<int, kFareColumns> givenBy {};
        for (int j = 1; j <= fares; ++j) {
            const int column = kFirstFareField + j - 1;
            // An empty fare field reads as 0 and is no fault.
            const std::optional<qint16> fare = in.number(split.fields.at(column - 1), column, qint16(0));
            if (!fare) {
                ok = false;
                continue;
            }
            const QString field = split.fields.at(column - 1).trimmed();
            // An empty cell is not compared with the fares of stops sharing the ticket. Where the
            // earlier stop's line gave no ticket, the column is unknown, and the fare is passed
            // over without a second fault.
            if (field.isEmpty() || !tickets.at(j - 1))
                continue;
            const int from = *tickets.at(j - 1);
            if (from == kNoTicket) {
                in.fail(column,
                    QStringLiteral("stop %1 issues no ticket (ticket number 0), so it has no fare").arg(j),
                    QStringLiteral("%1番目の停留所は整理券を出さない（整理券番号0）ため、運賃は書けません")
                        .arg(j));
                ok = false;
                continue;
            }
            qint16 &cell = record.Fare[size_t(from - 1)];
            // Stops count from 1, so 0 means that no fare has been given for this column yet. If
            // stops 1 and 2 both issue ticket 1, a third row with 170,170 is accepted and one with
            // 170,180 is a fault.
            const int earlier = givenBy[size_t(from - 1)];
            if (earlier && cell != *fare) {
                in.fail(column,
                    QStringLiteral("stops %1 and %2 both issue ticket %3 but their fares differ (%4, %5)")
                        .arg(earlier)
                        .arg(j)
                        .arg(from)
                        .arg(cell)
                        .arg(*fare),
                    QStringLiteral(
                        "%1番目と%2番目の停留所は同じ整理券番号 %3 ですが、運賃が違います（%4、%5）")
                        .arg(earlier)
                        .arg(j)
                        .arg(from)
                        .arg(cell)
                        .arg(*fare));
                ok = false;
                continue;
            }
            cell = *fare;
            givenBy[size_t(from - 1)] = j;
        }
        // The ticket is kept even when the name or a fare failed, so later rows can still be
        // checked against this stop.
        if (ticket)
            tickets.last() = *ticket;
        if (!ok || r > kFareRows)
            continue;
        record.SeiriNum = ticket.value_or(qint16(0));
        record.Chimei = cp932::decode(*name);
        // Both lists grow together, so an index means the same stop in each.
        result.records << record;
        result.nameBytes << *name;
    }
    // A single overlong row is left as an ordinary fault; the hint needs the first row and at
    // least one more.
    if (upperTriangle && tooManyFares.size() > 1) {
        const int first = result.errors.at(tooManyFares.first()).line;
        // Errors are removed from the highest index down, since removing an earlier one would
        // shift the later indices. The line for the hint was read before this for the same reason.
        for (auto i = tooManyFares.crbegin(); i != tooManyFares.crend(); ++i)
            result.errors.remove(*i);
        result.errors.insert(0,
            farecsv::Error { first, 0,
                QStringLiteral(
                    "fares seem to be in the upper triangle: rows are boarding stops? (%1 rows give "
                    "more fares than earlier stops) In the chart form each row is the stop where one "
                    "gets off, with the fares from the stops before it")
                    .arg(tooManyFares.size()),
                QStringLiteral(
                    "運賃が右上の三角にあるようです。行が乗車停留所になっていませんか（%1行で運賃が前の"
                    "停留所の数より多くあります）。三角表CSVでは各行が降車停留所で、その前の停留所からの"
                    "運賃を書きます")
                    .arg(tooManyFares.size()) });
    }
    return result;
}

std::optional<Obstacle> obstacle(const QVector<FareRecord> &records)
{
    // Columns named by the tickets of the stops before the current one.
    std::array<bool, kFareColumns> named {};
    for (int r = 1; r <= records.size(); ++r) {
        const FareRecord &record = records.at(r - 1);
        // The fares are checked before this stop's own ticket is marked as named, so a fare in its
        // own column is accepted only when an earlier stop has the same ticket.
        for (int k = 1; k <= kFareColumns; ++k) {
            if (record.fare(k) != 0 && !named[size_t(k - 1)]) {
                return Obstacle { r, k,
                    QStringLiteral("stop %1 has %2 in column %3, which no earlier stop's ticket number names")
                        .arg(r)
                        .arg(record.fare(k))
                        .arg(k),
                    QStringLiteral("%1番目の停留所の%2列目に %3 "
                                   "がありますが、それより前にその整理券番号の停留所がありません")
                        .arg(r)
                        .arg(k)
                        .arg(record.fare(k)) };
            }
        }
        if (record.SeiriNum != kNoTicket && !hasColumn(record.SeiriNum)) {
            return Obstacle { r, 0,
                QStringLiteral("stop %1 has ticket number %2, which names no fare column")
                    .arg(r)
                    .arg(record.SeiriNum),
                QStringLiteral("%1番目の停留所の整理券番号 %2 には運賃の列がありません")
                    .arg(r)
                    .arg(record.SeiriNum) };
        }
        if (hasColumn(record.SeiriNum))
            named[size_t(record.SeiriNum - 1)] = true;
    }
    return std::nullopt;
}

std::optional<qint16> fareBetween(const QVector<FareRecord> &records, int from, int to)
{
    // Stops are numbered from 1, and from < to <= size keeps both lookups below in range.
    if (from < 1 || to > records.size() || from >= to)
        return std::nullopt;
    const int ticket = records.at(from - 1).SeiriNum;
    if (!hasColumn(ticket))
        return std::nullopt;
    // The fare lies in the row of the stop where one gets off, under the ticket of the stop where
    // one got on. A stored 0 comes back as 0, not as nothing.
    return records.at(to - 1).fare(ticket);
}

QByteArray write(const QVector<FareRecord> &records, const QVector<QByteArray> &nameBytes)
{
    QByteArray out;
    for (int r = 1; r <= records.size(); ++r) {
        const FareRecord &record = records.at(r - 1);
        // `nameBytes` may be shorter than `records`; the remaining names are encoded from their
        // text.
        const QByteArray name = r - 1 < nameBytes.size() ? nameBytes.at(r - 1) : cp932::encode(record.Chimei);
        QByteArray line = csvline::quoted(nameescape::escape(name)).toUtf8();
        // A ticket number of 0 is written out, because read() would take an empty field as the
        // stop's position.
        line += ',' + QByteArray::number(record.SeiriNum);
        QByteArray fares;
        int written = 0;
        for (int j = 1; j < r; ++j) {
            // A fare of 0 is left out like a missing one, since read() gives 0 for an empty field.
            const std::optional<qint16> fare = fareBetween(records, j, r);
            if (!fare || *fare == 0)
                continue;
            // The commas cover the stops skipped since the last fare. For stop 5 with ticket 5 and
            // fares of 170 from stop 2 and 150 from stop 4, each fare gets two commas and the row
            // ends in 5,,170,,150 with no trailing commas.
            fares += QByteArray(j - written, ',') + QByteArray::number(*fare);
            written = j;
        }
        out += line + fares + '\n';
    }
    return out;
}

} // namespace farechart
