#pragma once

#include "core/fare/CsvError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace farecsv {

// The whole number a spreadsheet cell shows, as spreadsheet programs write
// formatted cells: blanks around it, a sign, grouping commas ("1,040"), a
// yen mark before it (¥, ￥, or the backslash that stands for ¥ in code
// page 932) or 円 after it, full-width digits and signs. Nothing when the
// text is no such number (an empty one included). A number too long for 64
// bits comes back as one far outside 16 bits, with its sign.
std::optional<qint64> cellNumber(const QString &text);

// Whether the fields of a file's first line are a row of column titles
// (停留所名, 整理券番号, ...): a text without any digit where the ticket
// number goes.
bool isHeaderRow(const QStringList &fields);
// The one fault reported for such a row, instead of one per title.
Error headerRowError(int line);

// Reads the fields of one CSV line, adding a fault with its line and
// column to `errors` for each field that does not read.
class FieldReader {
public:
    FieldReader(QVector<Error> &errors, int line)
        : errors_(errors)
        , line_(line)
    {
    }

    // A stop name: its code page 932 bytes, \\ and \xNN escapes resolved.
    std::optional<QByteArray> name(const QString &field, int column);
    // A whole number of 16 bits as cellNumber reads it. An empty field reads
    // as `empty` when that is given, else is a fault.
    std::optional<qint16> number(
        const QString &field, int column, std::optional<qint16> empty = std::nullopt);

    void fail(int column, const QString &message, const QString &japanese);

private:
    QVector<Error> &errors_;
    int line_;
};

} // namespace farecsv
