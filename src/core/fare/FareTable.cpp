#include "core/fare/FareTable.h"

#include <algorithm>

namespace {

// The run time's own descriptions, as the operator sees them in the failure
// report of route setting.
const char *const kSubscriptOutOfRange = "インデックスが有効範囲にありません。";
const char *const kOverflow = "オーバーフローしました。";
const char *const kTypeMismatch = "型が一致しません。";

// A tagged value as a 16-bit integer, or the failure converting it.
std::optional<QString> toInt16(const TaggedValue &v, qint16 &out)
{
    if (!v.numeric())
        return QString::fromUtf8(kTypeMismatch);
    const auto n = v.toInt16();
    if (!n)
        return QString::fromUtf8(kOverflow);
    out = *n;
    return std::nullopt;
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

std::optional<QString> FareTable::SetFareItem(
    const TaggedValue &row, const TaggedValue &column, const TaggedValue &value)
{
    qint16 r = 0;
    qint16 c = 0;
    if (auto failure = toInt16(row, r))
        return failure;
    if (auto failure = toInt16(column, c))
        return failure;
    if (!isRow(r) || c < 1 || c > kFareItemColumns)
        return QString::fromUtf8(kSubscriptOutOfRange);
    FareRecord &record = rows_[size_t(r - 1)];
    if (c == 1) {
        record.Chimei = value.toText();
        return std::nullopt;
    }
    qint16 n = 0;
    if (auto failure = toInt16(value, n))
        return failure;
    if (c == 2)
        record.SeiriNum = n;
    else
        record.Fare[size_t(c - 3)] = n;
    return std::nullopt;
}

void FareTable::ClearFareTable()
{
    for (FareRecord &record : rows_)
        record = FareRecord();
}

std::optional<QString> FareTable::copyFrom(const QVector<FareRecord> &records)
{
    // The same result as storing every item with SetFareItem, row by row
    // from left to right, without converting each of the 45,000 items: a
    // read record holds only values that fit their fields.
    ClearFareTable();
    const int rows = std::min<int>(records.size(), kFareRows);
    std::copy(records.cbegin(), records.cbegin() + rows, rows_.begin());
    if (records.size() > kFareRows)
        return SetFareItem(kFareRows + 1, 1, records.at(kFareRows).Chimei);
    return std::nullopt;
}
