#pragma once

#include <QString>

// `dump FILE.hy3`: the file as CSV on standard output. A damaged file is
// still printed as the simulator would load it, with a warning.
int runDump(const QString &path);
