/*
 * Parses one line into a TapeItem in three stages: splitting it into fields, checking their number
 * and reading the two flags. The first stage to fail ends the work with a Japanese reason.
 */
#include "core/tape/TapeRecord.h"

#include <QRegularExpression>
#include <QStringList>

namespace tape {
namespace {

constexpr int kFieldCount = 3;

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Splits `line` into fields; false with `error` set on an unclosed quote or
// text after a closing quote.
bool splitFields(const QString &line, QStringList *fields, QString *error)
{
    int i = 0;
    const int n = line.size();
    for (;;) {
        while (i < n && isBlank(line[i]))
            ++i;
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            // The next quote closes the field, with no escape for a quote inside: "a""b" is
            // refused for the text after its second quote.
            const int close = line.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) {
                *error = QStringLiteral("引用符が閉じていません");
                return false;
            }
            field = line.mid(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && isBlank(line[i]))
                ++i;
            if (i < n && line[i] != QLatin1Char(',')) {
                *error = QStringLiteral("引用符の後に余分な文字があります");
                return false;
            }
        } else {
            const int comma = line.indexOf(QLatin1Char(','), i);
            const int end = comma < 0 ? n : comma;
            field = line.mid(i, end - i).trimmed();
            i = end;
        }
        fields->append(field);
        if (i >= n)
            return true;
        // A comma at the very end still opens one more, empty field: abc,1, leaves i equal to n
        // here, and the next round appends the third field before returning.
        ++i; // the comma
    }
}

bool parseFlag(const QString &field, qint16 *flag, QString *error)
{
    if (field.isEmpty()) {
        *flag = 0;
        return true;
    }
    bool isNumber = false;
    const qlonglong value = field.toLongLong(&isNumber, 10);
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    // Digits too many for 64 bits fail toLongLong too; the pattern tells them from text, so
    // 99999999999999999999 gets the range message below and "x" this one.
    if (!isNumber && !digits.match(field).hasMatch()) {
        *error = QStringLiteral("フラグ「%1」が数値ではありません").arg(field);
        return false;
    }
    if (!isNumber || value < -32768 || value > 32767) {
        *error = QStringLiteral("フラグ「%1」が範囲(-32768～32767)を超えています").arg(field);
        return false;
    }
    *flag = qint16(value);
    return true;
}

} // namespace

bool parseRecord(const QString &line, TapeItem *item, QString *error)
{
    QStringList fields;
    if (!splitFields(line, &fields, error))
        return false;
    if (fields.size() != kFieldCount) {
        *error = QStringLiteral("項目が%1個あります(3個必要です)").arg(fields.size());
        return false;
    }
    // Filled apart from the caller's item, which stays untouched if a flag is refused.
    TapeItem parsed;
    parsed.Text = fields[0];
    if (!parseFlag(fields[1], &parsed.LinkFlag, error) || !parseFlag(fields[2], &parsed.SoundFlag, error))
        return false;
    *item = parsed;
    return true;
}

} // namespace tape
