/*
 * Splits one line of separated values into fields, and quotes a field for writing. split() moves
 * `pos` from field to field and stops at the first malformed one, which is still added to the
 * fields so that badField can give its number.
 */
#include "core/fare/CsvLine.h"

namespace csvline {

Split split(const QString &line, QChar separator)
{
    Split result;
    int pos = 0;
    const int size = int(line.size());
    while (true) {
        QString field;
        if (pos < size && line.at(pos) == QLatin1Char('"')) {
            ++pos;
            bool closed = false;
            while (pos < size) {
                const QChar c = line.at(pos++);
                if (c != QLatin1Char('"')) {
                    field += c;
                } else if (pos < size && line.at(pos) == QLatin1Char('"')) {
                    // A doubled quote stands for one: "a""b" within quotes reads as a"b.
                    field += c;
                    ++pos;
                } else {
                    closed = true;
                    break;
                }
            }
            result.fields << field;
            if (!closed) {
                result.badField = int(result.fields.size());
                result.error = QStringLiteral("the quoted field is not closed");
                return result;
            }
            if (pos < size && line.at(pos) != separator) {
                result.badField = int(result.fields.size());
                result.error = QStringLiteral("text after the closing quote");
                return result;
            }
        } else {
            const int next = int(line.indexOf(separator, pos));
            const int end = next < 0 ? size : next;
            result.fields << line.mid(pos, end - pos);
            pos = end;
        }
        // Only the end of the line stops the loop, so a separator in last place leads to one more
        // round and "a," gives two fields, the second empty.
        if (pos >= size)
            return result;
        ++pos; // the separator
    }
}

QString quoted(const QString &field)
{
    // Only commas matter here, not tabs, because the written form is comma-separated.
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')))
        return field;
    QString out = field;
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace csvline
