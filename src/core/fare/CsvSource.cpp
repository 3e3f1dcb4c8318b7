#include "core/fare/CsvSource.h"

#include <algorithm>

namespace {

bool isBlankCell(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('\t') || c.isSpace();
}

// A line of nothing but separators and blanks: a spreadsheet row of empty cells.
bool isEmptyRow(const QString &line)
{
    return std::all_of(line.begin(), line.end(), isBlankCell);
}

// How often `c` occurs in `line` outside double quotes.
int unquoted(const QString &line, QChar c)
{
    int count = 0;
    bool quoted = false;
    for (const QChar x : line) {
        if (x == QLatin1Char('"'))
            quoted = !quoted;
        else if (x == c && !quoted)
            ++count;
    }
    return count;
}

} // namespace

namespace farecsv {

int fieldAt(const QByteArray &line, qint64 offset)
{
    // Commas and quotes are ASCII and never the second byte of a code page
    // 932 character, so the raw bytes can be counted.
    int field = 1;
    // A doubled quote flips this twice and so leaves it unchanged.
    bool quoted = false;
    for (qint64 i = 0; i < offset && i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ',' && !quoted)
            ++field;
    }
    return field;
}

Source readLines(const QByteArray &csv)
{
    Source source;
    sourcetext::BadByte bad;
    const std::optional<sourcetext::Decoded> decoded = sourcetext::decode(csv, &bad);
    if (!decoded) {
        const qint64 end = csv.indexOf('\n', bad.lineOffset);
        const QByteArray line = csv.mid(bad.lineOffset, end < 0 ? -1 : end - bad.lineOffset);
        const qint64 inLine = bad.offset - bad.lineOffset;
        const QString hex = QString::number(bad.byte, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        source.errors << Error { bad.line, fieldAt(line, inLine),
            QStringLiteral("byte %1 of the line (0x%2) is neither UTF-8 nor code page 932; "
                           "save the file as UTF-8 or Shift-JIS text")
                .arg(inLine + 1)
                .arg(hex),
            QStringLiteral("行の%1バイト目（0x%2）は UTF-8 でもシフトJIS（CP932）でもありません。"
                           "テキスト（UTF-8 またはシフトJIS）で保存してください")
                .arg(inLine + 1)
                .arg(hex) };
        return source;
    }
    source.encoding = decoded->encoding;
    const QString &text = decoded->text;
    qsizetype pos = 0;
    int number = 0;
    while (pos < text.size()) {
        const qsizetype newline = text.indexOf(QLatin1Char('\n'), pos);
        const qsizetype end = newline < 0 ? text.size() : newline;
        qsizetype length = end - pos;
        if (length > 0 && text.at(end - 1) == QLatin1Char('\r'))
            --length;
        ++number;
        if (length > kMaxLineCharacters) {
            source.errors << Error { number, 0,
                QStringLiteral("%1 characters; a line of a fare CSV has at most %2")
                    .arg(length)
                    .arg(kMaxLineCharacters),
                QStringLiteral("%1文字あります。運賃CSVの1行は%2文字までです")
                    .arg(length)
                    .arg(kMaxLineCharacters) };
        } else {
            const QString line = text.mid(pos, length);
            if (!isEmptyRow(line))
                source.lines << SourceLine { number, line };
        }
        pos = end + 1;
    }
    if (!source.lines.isEmpty()) {
        const QString &first = source.lines.first().text;
        // A figure written with grouping commas ("1,040") may stand unquoted
        // in a tab-separated row; a row of commas seldom holds more tabs.
        if (unquoted(first, QLatin1Char('\t')) > unquoted(first, QLatin1Char(',')))
            source.separator = QLatin1Char('\t');
    }
    return source;
}

} // namespace farecsv
