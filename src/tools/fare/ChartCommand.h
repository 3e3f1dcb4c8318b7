#pragma once

#include <QString>

// `chart FILE.hy3 -o FILE.pdf|.svg|.png`: the triangular fare chart as a
// picture, names and fares as text in the PDF and SVG forms.
int runChart(const QString &path, const QString &outPath, const QString &route);
