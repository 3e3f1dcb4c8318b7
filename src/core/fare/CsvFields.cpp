/*
 * Turns the text of single CSV fields into values: whole numbers as spreadsheets show them, and
 * stop names as code page 932 bytes. cellNumber parses on its own and only says whether the text
 * is a number; FieldReader::number calls it and adds the 16-bit range and the rule for empty
 * fields. A read that fails appends one Error to the caller's vector through fail() and returns
 * nothing, so the caller can go on to the next field and collect several faults from one line.
 */
#include "core/fare/CsvFields.h"

#include "core/fare/NameEscape.h"

#include <algorithm>

namespace {

constexpr int kMaxNameBytes = 0xFFFF;

} // namespace

namespace farecsv {

std::optional<qint64> cellNumber(const QString &text)
{
    QString t;
    // Full-width signs, digits and commas are folded to ASCII first, so the parsing below meets
    // one spelling of each: "－１，０４０" becomes "-1,040".
    for (const QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            t += QChar(char16_t(u'0' + (u - u'０')));
        else if (u == u'－' || u == u'−')
            t += QLatin1Char('-');
        else if (u == u'＋')
            t += QLatin1Char('+');
        else if (u == u'，')
            t += QLatin1Char(',');
        else if (u == u'¥' || u == u'￥' || u == u'\\')
            t += QChar(u'¥');
        else
            t += c;
    }
    qsizetype i = 0;
    bool negative = false;
    // Takes at most one sign at i and leaves `negative` alone when there is none.
    auto sign = [&] {
        if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
            negative = t.at(i++) == QLatin1Char('-');
    };
    sign();
    const bool yen = i < t.size() && t.at(i) == QChar(u'¥');
    if (yen) {
        ++i;
        if (!negative)
            sign(); // ¥-170 as well as -¥170
    }
    // A number carries one currency mark: "170円" loses its 円 here, while "¥170円" keeps it and
    // fails in the digit loop.
    if (t.endsWith(QChar(u'円')) && !yen)
        t.chop(1);
    QString digits;
    int group = -1; // digits since the last grouping comma; -1 before any
    // In "1,040" the comma sets group to 0 and the three digits after it bring it to 3. "1040,000"
    // fails at its comma, with four digits before it, and "1,04" fails after the loop, where group
    // is 2.
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            if (group >= 0)
                ++group;
        } else if (c == QLatin1Char(',') && !digits.isEmpty()
            && (group < 0 ? digits.size() <= 3 : group == 3)) {
            group = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits.isEmpty() || (group >= 0 && group != 3))
        return std::nullopt;
    // Leading zeros go before the length is judged, so a long run of zeros ending in 7 is still 7;
    // one digit stays so that "0" remains a number.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // Twelve digits stay below 2^40 (1,099,511,627,776) and cannot overflow toLongLong. Longer
    // numbers become 2^40, which number() then reports as out of range, not as unreadable.
    constexpr qint64 kFarOutside = qint64(1) << 40;
    const qint64 value = digits.size() > 12 ? kFarOutside : digits.toLongLong();
    return negative ? -value : value;
}

bool isHeaderRow(const QStringList &fields)
{
    if (fields.size() < 2)
        return false;
    const QString ticket = fields.at(1).trimmed();
    // An empty ticket field is no title, since a chart may leave it out; isDigit also accepts
    // full-width digits.
    return !ticket.isEmpty()
        && std::none_of(ticket.begin(), ticket.end(), [](QChar c) { return c.isDigit(); });
}

Error headerRowError(int line)
{
    return Error { line, 0,
        QStringLiteral("looks like a header (titles, not a stop); a fare CSV has none: delete the line"),
        QStringLiteral("見出しの行のようです。運賃CSVに見出しは不要です。この行を削除してください") };
}

void FieldReader::fail(int column, const QString &message, const QString &japanese)
{
    errors_ << Error { line_, column, message, japanese };
}

std::optional<QByteArray> FieldReader::name(const QString &field, int column)
{
    // A tab or line break typed into a name is a slip (a row of a
    // tab-separated file read whole, a cell with a line break); a control
    // byte that belongs in a name is written \xNN.
    for (int i = 0; i < field.size(); ++i) {
        const ushort c = field.at(i).unicode();
        if (c < 0x20 || c == 0x7F) {
            const QString code = QString::number(c, 16).rightJustified(2, QLatin1Char('0')).toUpper();
            fail(column,
                QStringLiteral("character %1 is a control character (U+00%2); write \\x%2 if it belongs "
                               "in the name")
                    .arg(i + 1)
                    .arg(code),
                QStringLiteral("停留所名の%1文字目は制御文字（U+00%2）です。名前に入れるときは \\x%2 "
                               "と書いてください")
                    .arg(i + 1)
                    .arg(code));
            return std::nullopt;
        }
    }
    nameescape::Failure failure;
    const auto bytes = nameescape::unescape(field, &failure);
    if (!bytes) {
        fail(column, QStringLiteral("character %1: %2").arg(failure.position).arg(failure.message),
            QStringLiteral("停留所名の%1文字目: シフトJIS（CP932）にない文字か、誤った \\ の書き方です")
                .arg(failure.position));
        return std::nullopt;
    }
    // The limit counts resolved bytes, so \x41 takes one byte here, not four.
    if (bytes->size() > kMaxNameBytes) {
        fail(column,
            QStringLiteral("the name takes %1 bytes; at most %2 fit").arg(bytes->size()).arg(kMaxNameBytes),
            QStringLiteral("停留所名が%1バイトあります。%2バイトまでです")
                .arg(bytes->size())
                .arg(kMaxNameBytes));
        return std::nullopt;
    }
    return bytes;
}

std::optional<qint16> FieldReader::number(const QString &field, int column, std::optional<qint16> empty)
{
    const QString text = field.trimmed();
    if (text.isEmpty()) {
        if (empty)
            return empty;
        fail(column, QStringLiteral("empty; a whole number is needed"),
            QStringLiteral("空欄です。整数を書いてください"));
        return std::nullopt;
    }
    const std::optional<qint64> value = cellNumber(text);
    if (!value) {
        fail(column, QStringLiteral("\"%1\" is not a whole number").arg(field),
            QStringLiteral("「%1」は整数ではありません").arg(field));
        return std::nullopt;
    }
    // The range is checked in 64 bits before narrowing; a bare cast would turn 40000 into -25536.
    if (*value < -32768 || *value > 32767) {
        fail(column, QStringLiteral("%1 is outside -32768..32767").arg(text),
            QStringLiteral("%1 は -32768〜32767 の範囲外です").arg(text));
        return std::nullopt;
    }
    return qint16(*value);
}

} // namespace farecsv
