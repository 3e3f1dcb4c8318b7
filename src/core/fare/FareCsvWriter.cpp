/*
 * Builds the CSV text row by row, escaping each name before quoting it so that the quotes enclose
 * the finished escape text.
 */
#include "core/fare/FareCsvWriter.h"

#include "core/fare/CsvLine.h"
#include "core/fare/NameEscape.h"
#include "core/text/Cp932.h"

namespace farecsv {

QByteArray write(const QVector<FareRecord> &records, const QVector<QByteArray> &nameBytes)
{
    QByteArray out;
    for (int i = 0; i < records.size(); ++i) {
        const FareRecord &record = records.at(i);
        // Given bytes win over Chimei, because decoded text may not encode back to the same bytes.
        const QByteArray name = i < nameBytes.size() ? nameBytes.at(i) : cp932::encode(record.Chimei);
        out += csvline::quoted(nameescape::escape(name)).toUtf8();
        out += ',';
        out += QByteArray::number(record.SeiriNum);
        for (qint16 fare : record.Fare) {
            out += ',';
            out += QByteArray::number(fare);
        }
        out += '\n';
    }
    return out;
}

} // namespace farecsv
