#include "core/fare/CsvFields.h"

#include "core/fare/NameEscape.h"

namespace {

constexpr int kMaxNameBytes = 0xFFFF;

} // namespace

namespace farecsv {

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
    const int start = text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-') ? 1 : 0;
    bool digits = start < text.size();
    for (int i = start; i < text.size() && digits; ++i)
        digits = text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
    if (!digits) {
        fail(column, QStringLiteral("\"%1\" is not a whole number").arg(field),
            QStringLiteral("「%1」は整数ではありません").arg(field));
        return std::nullopt;
    }
    bool fits = false;
    const int value = text.toInt(&fits);
    if (!fits || value < -32768 || value > 32767) {
        fail(column, QStringLiteral("%1 is outside -32768..32767").arg(text),
            QStringLiteral("%1 は -32768〜32767 の範囲外です").arg(text));
        return std::nullopt;
    }
    return qint16(value);
}

} // namespace farecsv
