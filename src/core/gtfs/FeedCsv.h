#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The CSV of a GTFS feed as the reference defines it (RFC 4180): UTF-8 with
// or without a byte order mark, a header line naming the columns in any
// order, fields in double quotes where they hold a comma, a quote ("") or a
// line end, CR LF or LF. Columns the reader does not know are kept but
// never looked at.
namespace gtfs {

// One fault of a feed, naming its file and the line or column.
struct Error {
    QString file; // "stops.txt"
    int line = 0; // 1-based line of the file; 0 for the file as a whole
    QString column; // the column concerned, if any
    QString message;
    QString japanese;

    // "stops.txt: line 4, column stop_id: message"
    QString toString() const;
    // "stops.txt 4行目 stop_id列: 日本語"
    QString toJapanese() const;
};

struct Table {
    QString file;
    QStringList header;
    QVector<QStringList> rows; // each as long as the header
    QVector<int> lines; // the file's line where each row starts

    // The index of a column, or -1 when the header lacks it.
    int column(const QString &name) const;
    bool isEmpty() const { return rows.isEmpty(); }

private:
    friend bool parseCsv(const QString &, const QByteArray &, Table *, Error *, const QStringList &);
    QHash<QString, int> columns_;
};

// Reads `bytes` as the file `file` of a feed. False, with `error` set, for
// bytes that are no UTF-8, a quote that never closes, a row with more
// fields than the header, or a header that names a column twice. A row
// with fewer fields has the missing ones empty; blank lines are skipped.
// With `keep`, the table holds only those of its columns (in file order),
// as if the file had no others: the rest are checked but not kept.
bool parseCsv(
    const QString &file, const QByteArray &bytes, Table *table, Error *error, const QStringList &keep = {});

// `table` written back as CSV (LF line ends, quotes only where needed), as
// parseCsv reads it.
QByteArray writeCsv(const QStringList &header, const QVector<QStringList> &rows);

} // namespace gtfs
