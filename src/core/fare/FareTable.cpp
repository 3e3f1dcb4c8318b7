#include "core/fare/FareTable.h"

#include <algorithm>

namespace {

// The run time's own descriptions, as the operator sees them in the failure
// report of route setting.
const char *const kSubscriptOutOfRange = "インデックスが有効範囲にありません。";
const char *const kOverflow = "オーバーフローしました。";
const char *const kTypeMismatch = "型が一致しません。";

// A tagged value as a 16-bit integer, or the failure converting it.
Result<qint16> toInt16(const TaggedValue &v)
{
    if (!v.numeric())
        return Failure { QString::fromUtf8(kTypeMismatch) };
    const auto n = v.toInt16();
    if (!n)
        return Failure { QString::fromUtf8(kOverflow) };
    return *n;
}

} // namespace

FareTable::FareTable()
    : rows_(size_t(kFareRows))
{
}

const FareRecord &FareTable::row(int r) const
{
    static const FareRecord cleared;
    return isRow(r) ? rows_[size_t(r - 1)] : cleared;
}

Result<void> FareTable::SetFareItem(
    const TaggedValue &row, const TaggedValue &column, const TaggedValue &value)
{
    const Result<qint16> r = toInt16(row);
    if (!r)
        return Failure { r.error() };
    const Result<qint16> c = toInt16(column);
    if (!c)
        return Failure { c.error() };
    if (!isRow(*r) || *c < 1 || *c > kFareItemColumns)
        return Failure { QString::fromUtf8(kSubscriptOutOfRange) };
    FareRecord &record = rows_[size_t(*r - 1)];
    if (*c == 1) {
        record.Chimei = value.toText();
        return {};
    }
    const Result<qint16> n = toInt16(value);
    if (!n)
        return Failure { n.error() };
    if (*c == 2)
        record.SeiriNum = *n;
    else
        record.Fare[size_t(*c - 3)] = *n;
    return {};
}

void FareTable::ClearFareTable()
{
    for (FareRecord &record : rows_)
        record = FareRecord();
}

Result<void> FareTable::copyFrom(const QVector<FareRecord> &records)
{
    // The same result as storing every item with SetFareItem, row by row
    // from left to right, without converting each of the 45,000 items: a
    // read record holds only values that fit their fields.
    ClearFareTable();
    const int rows = std::min<int>(records.size(), kFareRows);
    std::copy(records.cbegin(), records.cbegin() + rows, rows_.begin());
    if (records.size() > kFareRows)
        return SetFareItem(kFareRows + 1, 1, records.at(kFareRows).Chimei);
    return {};
}
