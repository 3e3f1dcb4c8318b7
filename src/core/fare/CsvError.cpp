/*
 * Builds the one-line English and Japanese texts of a fault; column 0 drops the column part, and a
 * missing Japanese text falls back to the English message.
 */
#include "core/fare/CsvError.h"

namespace farecsv {

QString Error::toString() const
{
    if (column == 0)
        return QStringLiteral("line %1: %2").arg(line).arg(message);
    return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
}

QString Error::toJapanese() const
{
    const QString text = japanese.isEmpty() ? message : japanese;
    if (column == 0)
        return QStringLiteral("%1行目: %2").arg(line).arg(text);
    return QStringLiteral("%1行目 %2列: %3").arg(line).arg(column).arg(text);
}

} // namespace farecsv
