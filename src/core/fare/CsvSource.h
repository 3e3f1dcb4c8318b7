#pragma once

#include "core/fare/CsvError.h"
#include "core/text/SourceText.h"

#include <QString>
#include <QVector>
#include <optional>

// The lines of a fare CSV, in whichever encoding the file came: UTF-8 with
// or without a byte order mark, or code page 932. LF or CR LF line ends;
// blank lines are skipped, and so are rows of empty cells (",,,,", which
// spreadsheet programs write below the data for formatted rows). A file
// whose first row holds more tabs than commas outside quotes is read as
// tab-separated, as spreadsheet programs save "text".
namespace farecsv {

// Far beyond the longest real line (a 65535-byte name, every byte escaped
// as \xNN, and 152 numbers), so a line of binary garbage fails at once.
constexpr int kMaxLineCharacters = 300000;

struct SourceLine {
    int number = 0; // 1-based line of the file
    QString text;
};

struct Source {
    std::optional<sourcetext::Encoding> encoding; // nothing when neither encoding reads it
    QVector<SourceLine> lines;
    QChar separator = QLatin1Char(',');
    QVector<Error> errors;
};

Source readLines(const QByteArray &csv);

// Of the fields of a line, the 1-based one that holds byte `offset` of it
// (commas inside double quotes do not count).
int fieldAt(const QByteArray &line, qint64 offset);

} // namespace farecsv
