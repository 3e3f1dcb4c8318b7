#include "core/fare/FareCsvReader.h"

#include "core/fare/CsvFields.h"
#include "core/fare/CsvLine.h"
#include "core/fare/CsvSource.h"
#include "core/text/Cp932.h"

namespace {

// Fields a spreadsheet program adds as padding: empty ones after the last
// fare given.
void dropTrailingEmptyFares(QStringList &fields)
{
    // Stops at two fields, so an empty ticket number still reaches the number check. "A,5,180,,"
    // shrinks to three fields.
    while (fields.size() > 2 && fields.last().trimmed().isEmpty())
        fields.removeLast();
}

} // namespace

namespace farecsv {

ReadResult read(const QByteArray &csv)
{
    ReadResult result;
    Source source = readLines(csv);
    result.encoding = source.encoding;
    result.errors = source.errors;
    int stops = 0;
    for (const SourceLine &line : std::as_const(source.lines)) {
        FieldReader in(result.errors, line.number);
        csvline::Split split = csvline::split(line.text, source.separator);
        if (split.badField) {
            in.fail(split.badField, split.error, QStringLiteral("引用符（\"）の使い方が誤っています"));
            continue;
        }
        // A row of titles above the stops is reported once and not read.
        if (&line == &source.lines.first() && isHeaderRow(split.fields)) {
            result.errors << headerRowError(line.number);
            continue;
        }
        dropTrailingEmptyFares(split.fields);
        const int count = int(split.fields.size());
        if (count < 2) {
            in.fail(2,
                QStringLiteral("%1 fields; a stop needs at least its name and ticket number").arg(count),
                QStringLiteral("停留所名と整理券番号が必要です"));
            continue;
        }
        if (count > kFareItemColumns) {
            in.fail(kFareItemColumns + 1,
                QStringLiteral("%1 fields; a stop has %2: name, ticket number and %3 fares")
                    .arg(count)
                    .arg(kFareItemColumns)
                    .arg(kFareColumns),
                QStringLiteral("%1項目あります。1行は停留所名・整理券番号・運賃%2個の%3項目までです")
                    .arg(count)
                    .arg(kFareColumns)
                    .arg(kFareItemColumns));
            continue;
        }
        ++stops;
        if (stops == kFareRows + 1)
            in.fail(0, QStringLiteral("more than %1 stops").arg(kFareRows),
                QStringLiteral("停留所が%1を超えています").arg(kFareRows));
        FareRecord record;
        const std::optional<QByteArray> name = in.name(split.fields.at(0), 1);
        bool ok = name.has_value();
        if (const auto ticket = in.number(split.fields.at(1), 2))
            record.SeiriNum = *ticket;
        else
            ok = false;
        for (int k = 2; k < count; ++k) {
            // An empty cell is no fare, as in the chart form.
            if (const auto fare = in.number(split.fields.at(k), k + 1, qint16(0)))
                record.Fare[size_t(k - 2)] = *fare;
            else
                ok = false;
        }
        if (!ok || stops > kFareRows)
            continue;
        // The name as the simulator will show it, which for escaped bytes
        // differs from the text of the line.
        record.Chimei = cp932::decode(*name);
        result.records << record;
        result.nameBytes << *name;
    }
    return result;
}

} // namespace farecsv
