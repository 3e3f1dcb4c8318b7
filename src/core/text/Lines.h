#pragma once

#include <QStringList>
#include <QVector>

namespace textlines {

// The lines of `text`, where CR, LF and CR LF all end a line. A text that
// ends with a line end gives an empty last line, as QString::split does.
QStringList split(const QString &text);

// A line of a list file worth reading, trimmed, with its number (from 1).
struct NumberedLine {
    int number = 0;
    QString text;
};
// The lines of a list file (such as readings.csv) that hold something:
// blank lines and lines starting with '#' are left out, and a byte order
// mark at the start of the first line is taken off.
QVector<NumberedLine> listLines(const QString &text);

} // namespace textlines
