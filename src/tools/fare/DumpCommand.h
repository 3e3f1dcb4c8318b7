#pragma once

#include <QString>

// `dump [--chart] FILE.hy3`: the file as CSV on standard output, in the
// stop form or, where the fares allow it, the chart form (else the stop
// form with a note). A damaged file is still printed as the simulator would
// load it, with a warning.
int runDump(const QString &path, bool chart);
