#pragma once

#include <QString>

// Where the bundled demo routes are: build/samples beside a build's bin
// folder, or the installed share folder.
QString demoDataFolder(const QString &executableDir);
