#pragma once

#include "core/fare/FareRecord.h"
#include "core/value/Result.h"
#include "core/value/TaggedValue.h"

#include <QVector>
#include <vector>

// The fare table: rows 1..301, each the stop of the loaded route with that
// number, the rest cleared. Only SetFareItem and ClearFareTable write it.
class FareTable {
public:
    FareTable();

    static bool isRow(int r) { return r >= 1 && r <= kFareRows; }

    // Row r, 1-based. A row outside 1..301 reads as a cleared row, so a
    // faulty caller shows nothing rather than crashing.
    const FareRecord &row(int r) const;

    // Stores one item of one row: column 1 the name (as text), column 2 the
    // ticket number, columns 3..152 Fare(1)..Fare(150). On failure nothing
    // is stored and the description of the failure is returned.
    Result<void> SetFareItem(const TaggedValue &row, const TaggedValue &column, const TaggedValue &value);

    // Every row back to an empty name and zeros.
    void ClearFareTable();

    // Replaces the table with `records` (record 1 into row 1): the table is
    // cleared, then each record is stored item by item from left to right.
    // More records than rows fail at row 302, leaving rows 1..301 filled.
    Result<void> copyFrom(const QVector<FareRecord> &records);

private:
    std::vector<FareRecord> rows_;
};
