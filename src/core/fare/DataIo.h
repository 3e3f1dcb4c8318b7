#pragma once

#include "core/fare/FareTable.h"

// The program's one fare table, alive for the whole run, with the two
// operations that write it. Route setting is its only writer; the stop
// display, stepping sounds, info digits and ticket preview read it.
namespace DataIo {

FareTable &fareTable();

inline Result<void> SetFareItem(const TaggedValue &row, const TaggedValue &column, const TaggedValue &value)
{
    return fareTable().SetFareItem(row, column, value);
}

inline void ClearFareTable()
{
    fareTable().ClearFareTable();
}

} // namespace DataIo
