/*
 * Keeps the table in a function-local static, constructed at the first call.
 */
#include "core/fare/DataIo.h"

namespace DataIo {

FareTable &fareTable()
{
    static FareTable table;
    return table;
}

} // namespace DataIo
