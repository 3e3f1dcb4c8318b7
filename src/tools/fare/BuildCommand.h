#pragma once

#include <QString>

// `build FILE.csv -o FILE.hy3`: writes the fare data file, or reports every
// fault of the CSV with its line and column and writes nothing.
int runBuild(const QString &csvPath, const QString &outPath);
