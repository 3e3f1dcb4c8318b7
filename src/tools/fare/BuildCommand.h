#pragma once

#include <QString>

// `build [--chart] FILE.csv -o FILE.hy3`: writes the fare data file from the
// stop form or the chart form, or reports every fault of the CSV with its
// line and column, in English and Japanese, and writes nothing.
int runBuild(const QString &csvPath, const QString &outPath, bool chart);
