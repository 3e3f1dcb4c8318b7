#pragma once

#include "core/fare/FareRecord.h"
#include "core/operation/RouteRules.h"
#include "core/options/OptionsModel.h"
#include "core/value/TaggedValue.h"

#include <array>
#include <functional>
#include <optional>

namespace route {

// What the 24 fare cells show for a stop; element i - 1 is cell i, nothing
// for a cell the stop leaves as it was.
using CellValues = std::array<std::optional<TaggedValue>, kFareCells>;

// The fare a column shows (late-night doubling and the like already done);
// nothing for a column the fare file does not have.
using FareAt = std::function<std::optional<qint16>(int column)>;

// The cells showing a stop: cell i shows fare column firstColumn + i - 1
// when that column is not below the section; then the info digits of the
// options overwrite their cells. The display of the device is firstColumn 1.
CellValues stopCells(int firstColumn, const FareAt &fareAt, int sectionNo, const OptionsModel &options,
    const FareRecord &record, int row, const QString &routeNo);

// The device's own fares: the record's columns, doubled when late-night.
FareAt recordFares(const FareRecord &record, bool lateNight);

} // namespace route
