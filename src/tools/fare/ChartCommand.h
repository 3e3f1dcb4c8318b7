#pragma once

#include <QString>

// `chart FILE.hy3 -o FILE.pdf|.svg|.png`: the triangular fare chart as a
// picture, names and fares as text in the PDF and SVG forms.
int runChart(const QString &path, const QString &outPath, const QString &route);

// The route number a fare file's name stands for ("12" for 12.hy3), or
// empty when the name is no route number.
QString routeOfFile(const QString &path);
