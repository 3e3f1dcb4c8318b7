#pragma once

#include <QString>

// The route number a fare file's name stands for: "12" for 12.hy3, the
// name route setting reads for route 12. Empty for any other name
// (007.hy3, which route 007 never reads, a.hy3, 12.csv, 123456.hy3).
QString routeOfFareFile(const QString &path);
