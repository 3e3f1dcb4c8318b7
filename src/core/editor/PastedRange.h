#pragma once

#include "core/value/Result.h"

#include <QString>
#include <QVector>
#include <optional>

// A rectangular range of cells as spreadsheet programs put it on the
// clipboard: rows ending in a line feed (or CR LF), cells separated by tabs,
// a cell holding a tab, a line feed or a quote put in double quotes.
namespace pastedrange {

// Cells a paste may take at most, far beyond any fare chart (301 × 150),
// so that pasting a whole document fails at once.
constexpr int kMaxCells = 301 * 152;

using Cells = QVector<QStringList>;

struct Error {
    int row = 0; // 1-based in the range
    int column = 0; // 1-based in the range
    QString message; // in Japanese, the editor's language
};

// The cells of `text`. A trailing line end ends the last row rather than
// starting an empty one. Rows may differ in length.
Result<Cells, Error> parse(const QString &text);

// Cells as fares: an empty cell is no fare (nothing), else a whole number
// from -32768 to 32767.
Result<QVector<QVector<std::optional<qint16>>>, Error> fares(const Cells &cells);

// The text of `cells`, as parse reads it.
QString format(const Cells &cells);

} // namespace pastedrange
