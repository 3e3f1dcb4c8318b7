#pragma once

#include "core/fare/CsvError.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

namespace farecsv {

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
    // A whole number of 16 bits, with blanks and a sign around it. An empty
    // field reads as `empty` when that is given, else is a fault.
    std::optional<qint16> number(
        const QString &field, int column, std::optional<qint16> empty = std::nullopt);

    void fail(int column, const QString &message, const QString &japanese);

private:
    QVector<Error> &errors_;
    int line_;
};

} // namespace farecsv
