/*
 * Works out what the fare cells show for one stop: fares from a callback are laid out by column,
 * then the info digits are written over them. The callback lets the same layout serve other
 * sources of fares.
 */
#include "core/operation/StopCells.h"

namespace route {

CellValues stopCells(int firstColumn, const FareAt &fareAt, int sectionNo, const OptionsModel &options,
    const FareRecord &record, int row, const QString &routeNo)
{
    CellValues cells;
    for (int i = 1; i <= kFareCells; ++i) {
        const int column = firstColumn + i - 1;
        // With firstColumn 1 and section 5, cells 1 to 4 get no value here and cell 5 shows column
        // 5.
        if (column < sectionNo)
            continue;
        const std::optional<qint16> fare = fareAt(column);
        cells[size_t(i - 1)] = fare ? TaggedValue(int(*fare)) : TaggedValue(QString());
    }
    for (const InfoDigit &digit : infoDigits(options, record, row, routeNo))
        if (digit.cell >= 1 && digit.cell <= kFareCells)
            cells[size_t(digit.cell - 1)] = digit.value;
    return cells;
}

FareAt recordFares(const FareRecord &record, bool lateNight)
{
    // Captures the record by reference, so it must outlive the returned function.
    return [&record, lateNight](int column) -> std::optional<qint16> {
        if (column < 1 || column > kFareColumns)
            return std::nullopt;
        const qint16 fare = record.fare(column);
        return lateNight ? lateNightFare(fare) : fare;
    };
}

} // namespace route
