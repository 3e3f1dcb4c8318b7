#pragma once

#include <QString>

// The name of the running operating system, as the operator knows it.
QString GetOsInfo();
