/*
 * Turns clipboard text into rows of cells, cells into fares, and cells back into text. parse walks
 * the text once, gathering characters into a cell, cells into a row and rows into the result;
 * fares then takes such rows and checks the figures. Both stop at the first problem and return its
 * 1-based place with a message, so a caller gets the whole range or nothing. format quotes what
 * parse would otherwise split, so the two must change together.
 */
#include "core/editor/PastedRange.h"

#include "core/fare/CsvFields.h"

namespace pastedrange {

Result<Cells, Error> parse(const QString &text)
{
    Cells rows;
    QStringList row;
    QString cell;
    int cells = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // The cell is added before it is counted, so a range of exactly kMaxCells passes, and
    // row.size() is already the 1-based column when tooMany reports it.
    auto endCell = [&]() -> bool {
        row << cell;
        cell.clear();
        return ++cells <= kMaxCells;
    };
    auto tooMany = [&]() {
        return Failure { Error { int(rows.size()) + 1, int(row.size()),
            QStringLiteral("貼り付ける範囲が大きすぎます（%1セルまで）").arg(kMaxCells) } };
    };
    while (i < n) {
        const QChar c = text.at(i);
        // A quote opens a quoted cell only while the cell is empty; in ab"c it is an ordinary
        // character.
        if (c == QLatin1Char('"') && cell.isEmpty()) {
            // A quoted cell runs to the quote not doubled.
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar q = text.at(i++);
                if (q != QLatin1Char('"')) {
                    cell += q;
                } else if (i < n && text.at(i) == QLatin1Char('"')) {
                    cell += q;
                    ++i;
                } else {
                    closed = true;
                    break;
                }
            }
            if (!closed)
                return Failure { Error { int(rows.size()) + 1, int(row.size()) + 1,
                    QStringLiteral("引用符（\"）が閉じられていません") } };
            continue;
        }
        ++i;
        if (c == QLatin1Char('\t')) {
            if (!endCell())
                return tooMany();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF is one line end; a CR alone ends the row too.
            if (c == QLatin1Char('\r') && i < n && text.at(i) == QLatin1Char('\n'))
                ++i;
            if (!endCell())
                return tooMany();
            rows << row;
            row.clear();
        } else {
            cell += c;
        }
    }
    // Text without a final line end still has its last row here: an a and a tab give two cells,
    // the second empty.
    if (!cell.isEmpty() || !row.isEmpty()) {
        if (!endCell())
            return tooMany();
        rows << row;
    }
    return rows;
}

Result<QVector<QVector<std::optional<qint16>>>, Error> fares(const Cells &cells)
{
    QVector<QVector<std::optional<qint16>>> out;
    for (int r = 0; r < cells.size(); ++r) {
        QVector<std::optional<qint16>> row;
        for (int c = 0; c < cells.at(r).size(); ++c) {
            // Spreadsheets copy figures as their cells show them, read as
            // the fare tool reads them.
            const QString text = cells.at(r).at(c).trimmed();
            if (text.isEmpty()) {
                row << std::nullopt;
                continue;
            }
            const std::optional<qint64> value = farecsv::cellNumber(text);
            if (!value || *value < -32768 || *value > 32767)
                return Failure { Error { r + 1, c + 1,
                    QStringLiteral("「%1」は運賃になりません（-32768〜32767の整数）")
                        .arg(cells.at(r).at(c)) } };
            row << qint16(*value);
        }
        out << row;
    }
    return out;
}

QString format(const Cells &cells)
{
    QString out;
    for (const QStringList &row : cells) {
        QStringList quoted;
        for (const QString &cell : row) {
            if (cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\n'))
                || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\r'))) {
                QString q = cell;
                // Doubling comes before the outer quotes: a"b becomes "a""b".
                q.replace(QLatin1String("\""), QLatin1String("\"\""));
                quoted << QLatin1Char('"') + q + QLatin1Char('"');
            } else {
                quoted << cell;
            }
        }
        out += quoted.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace pastedrange
