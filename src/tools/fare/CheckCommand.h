#pragma once

#include <QString>

// `check FILE.hy3`: what a user wants to know about a fare file before
// using it. Exit 1 only when the simulator would refuse or misread it.
int runCheck(const QString &path);
