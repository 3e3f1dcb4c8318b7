#pragma once

#include <QString>

namespace farecsv {

// One fault of a fare CSV, in English and in Japanese.
struct Error {
    int line = 0; // 1-based line of the file
    int column = 0; // 1-based field of the line; 0 for the line as a whole
    QString message;
    QString japanese; // the same in Japanese; empty where only the English exists

    // "line L, column C: message"
    QString toString() const;
    // "L行目 C列: 日本語"
    QString toJapanese() const;
};

} // namespace farecsv
