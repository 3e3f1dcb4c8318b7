/*
 * Turns the bytes of one CSV file into a Table, and rows back into CSV bytes. parseCsv decodes the
 * text as a whole, then walks it once, character by character, and hands each finished record to a
 * closure that takes the first as the header and later ones as rows. Parsing stops at the first
 * fault, so one Error is enough to report it. writeCsv is the way back and quotes the fields that
 * parseCsv would otherwise split.
 */
#include "core/gtfs/FeedCsv.h"

#include <QStringDecoder>

namespace gtfs {

QString Error::toString() const
{
    QString where = file;
    if (line > 0)
        where += QStringLiteral(": line %1").arg(line);
    if (!column.isEmpty())
        where += (line > 0 ? QStringLiteral(", column ") : QStringLiteral(": column ")) + column;
    return where + QStringLiteral(": ") + message;
}

QString Error::toJapanese() const
{
    QString where = file;
    if (line > 0)
        where += QStringLiteral(" %1行目").arg(line);
    if (!column.isEmpty())
        where += QStringLiteral(" %1列").arg(column);
    return where + QStringLiteral(": ") + (japanese.isEmpty() ? message : japanese);
}

int Table::column(const QString &name) const
{
    return columns_.value(name, -1);
}

namespace {

Error fault(const QString &file, int line, const QString &message, const QString &japanese)
{
    return Error { file, line, QString(), message, japanese };
}

} // namespace

// The table is emptied first, so nothing of an earlier file stays in it. After a failure it may
// hold the rows read before the fault, so callers must go by the return value.
bool parseCsv(
    const QString &file, const QByteArray &bytes, Table *table, Error *error, const QStringList &keep)
{
    *table = Table();
    table->file = file;
    // Without state kept between calls, a multi-byte character cut off at the end of the bytes
    // counts as an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        // The line of the first byte that is no UTF-8, for the user to find.
        int line = 1;
        const QString valid = QString::fromUtf8(bytes);
        for (QChar c : valid) {
            if (c == QChar(0xFFFD))
                break;
            if (c == u'\n')
                ++line;
        }
        *error = fault(file, line, QStringLiteral("not UTF-8"), QStringLiteral("UTF-8 ではありません"));
        return false;
    }
    // Left in place, the mark would become part of the first column's name, and column() would not
    // find it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // Each record is taken as it ends: the first is the header, the others
    // keep only the columns wanted.
    bool haveHeader = false;
    // Counts all columns of the file, also those `keep` drops, because rows are measured against
    // the file's own header.
    int width = 0; // of the header
    // With the header a,b,c and `keep` holding a and c, this is 0, -1, 1.
    QVector<int> place; // for each column of the file, its column in the table or -1
    QStringList fields;
    QString field;
    int line = 1;
    int recordLine = 1;
    bool anyField = false; // the record holds something, if only a comma
    const auto endRecord = [&]() {
        // The last field has no comma after it and is added here. For "a," the field is empty but
        // anyField is set, so the record still gets its second field.
        const bool something = anyField || !field.isEmpty();
        if (something)
            fields << field;
        field.clear();
        anyField = false;
        if (!something) {
            fields.clear();
            return true;
        }
        if (!haveHeader) {
            haveHeader = true;
            width = int(fields.size());
            QStringList header;
            for (QString &name : fields)
                name = name.trimmed();
            for (int k = 0; k < width; ++k) {
                const QString &name = fields[k];
                // indexOf finds the first use of a name, so in a,b,a the third column finds 0
                // instead of 2. Empty names may repeat. The check comes before `keep` is applied,
                // so a dropped column named twice fails as well.
                if (!name.isEmpty() && fields.indexOf(name) != k) {
                    *error = Error { file, recordLine, name,
                        QStringLiteral("the header names this column twice"),
                        QStringLiteral("見出しに同じ列名が二度あります") };
                    return false;
                }
                const bool kept = keep.isEmpty() || keep.contains(name);
                place << (kept ? int(header.size()) : -1);
                if (kept) {
                    if (!name.isEmpty())
                        table->columns_.insert(name, int(header.size()));
                    header << name;
                }
            }
            table->header = header;
            fields.clear();
            return true;
        }
        // Extra fields that are blank pass: "x,y,," is accepted under a header of two columns.
        if (fields.size() > width) {
            for (qsizetype k = width; k < fields.size(); ++k)
                if (!fields[k].trimmed().isEmpty()) {
                    *error = fault(file, recordLine,
                        QStringLiteral("%1 fields, the header has %2").arg(fields.size()).arg(width),
                        QStringLiteral("項目が%1あります（見出しは%2）").arg(fields.size()).arg(width));
                    return false;
                }
        }
        QStringList row;
        row.reserve(table->header.size());
        // Goes by the header's width, not the row's, which fills short rows with empty texts and
        // keeps each row as long as the table's header.
        for (int k = 0; k < width; ++k)
            if (place[k] >= 0)
                row << (k < fields.size() ? std::move(fields[k]) : QString());
        table->rows << std::move(row);
        table->lines << recordLine;
        fields.clear();
        return true;
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        // A quote opens a quoted field only at its start; one further on in a bare field is an
        // ordinary character.
        if (c == u'"' && field.isEmpty()) {
            // A quoted field, to its closing quote.
            const int opened = line;
            // Kept for the error, since by the time a missing quote is noticed `line` has moved to
            // the end of the text.
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar q = text.at(i);
                if (q == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // Line ends inside quotes belong to the field but still count, so that the records
                // after it get their right line numbers.
                if (q == u'\n')
                    ++line;
                field += q;
                ++i;
            }
            if (!closed) {
                *error = fault(file, opened, QStringLiteral("a quoted field never ends"),
                    QStringLiteral("引用符で始まる項目が閉じていません"));
                return false;
            }
            // A line holding only "" has an empty field, and without this would pass for a blank
            // line.
            anyField = true;
            if (i < n && text.at(i) != u',' && text.at(i) != u'\n' && text.at(i) != u'\r') {
                *error = fault(file, line, QStringLiteral("text after a closing quote"),
                    QStringLiteral("閉じ引用符の後に文字があります"));
                return false;
            }
            continue;
        }
        if (c == u',') {
            fields << field;
            field.clear();
            anyField = true;
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            if (!endRecord())
                return false;
            // CR LF is one line end; taking its LF separately would count every line twice.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            ++i;
            ++line;
            recordLine = line;
        } else {
            field += c;
            ++i;
        }
    }
    // The last line may lack a line end. When it has one, this sees an empty record and adds
    // nothing.
    if (!endRecord())
        return false;
    if (!haveHeader) {
        *error = fault(file, 0, QStringLiteral("no header line"), QStringLiteral("見出し行がありません"));
        return false;
    }
    return true;
}

namespace {

QString csvField(const QString &field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r')
        && !(field.isEmpty() ? false : field.at(0).isSpace()))
        return field;
    // The quotes inside are doubled before the outer ones go on: a"b becomes "a""b".
    QString quoted = field;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

// Rows are not measured against the header here; parseCsv refuses a row whose extra fields hold
// text.
QByteArray writeCsv(const QStringList &header, const QVector<QStringList> &rows)
{
    QString out;
    const auto line = [&out](const QStringList &fields) {
        for (int k = 0; k < fields.size(); ++k) {
            if (k > 0)
                out += u',';
            out += csvField(fields[k]);
        }
        // A row of one empty field would read as a blank line.
        if (fields.size() == 1 && fields[0].isEmpty())
            out += QStringLiteral("\"\"");
        out += u'\n';
    };
    line(header);
    for (const QStringList &row : rows)
        line(row);
    return out.toUtf8();
}

} // namespace gtfs
