#pragma once

#include "core/value/Result.h"

#include <QString>

class FareTable;

namespace route {

// A route set into the fare table.
struct LoadedRoute {
    int rowCount = 0; // the stops the file declares, all of them in the table
    // To show once the route is set (the file ends inside its records);
    // empty when there is nothing to say.
    QString warning;
};

// Route setting up to the copy into the fare table: reads
// `<fareFolder><routeName>.hy3` and checks it against `section` (1..300).
// On success `fares` holds the route's stops; on failure the message to
// show is returned and `fares` is as it was, so the route loaded before
// stays loaded.
Result<LoadedRoute> load(FareTable &fares, const QString &fareFolder, const QString &routeName, int section);

} // namespace route
