#include "core/fare/FareCsvReader.h"

#include "core/fare/CsvLine.h"
#include "core/fare/NameEscape.h"
#include "core/text/Cp932.h"

#include <QStringDecoder>
#include <optional>

namespace {

constexpr int kMaxNameBytes = 0xFFFF;
const char kByteOrderMark[] = "\xEF\xBB\xBF";

class LineReader {
public:
    explicit LineReader(farecsv::ReadResult &result)
        : result_(result)
    {
    }

    void read(const QByteArray &raw, int line)
    {
        line_ = line;
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(raw);
        const csvline::Split split = csvline::split(text);
        if (utf8.hasError())
            return fail(fieldWithReplacement(split.fields), QStringLiteral("not valid UTF-8"));
        if (split.badField)
            return fail(split.badField, split.error);
        const int count = int(split.fields.size());
        if (count != kFareItemColumns) {
            return fail(count < kFareItemColumns ? count + 1 : kFareItemColumns + 1,
                QStringLiteral("%1 fields; a stop has %2: name, ticket number and %3 fares")
                    .arg(count)
                    .arg(kFareItemColumns)
                    .arg(kFareColumns));
        }
        ++stops_;
        if (stops_ == kFareRows + 1)
            fail(0, QStringLiteral("more than %1 stops").arg(kFareRows));
        FareRecord record;
        const std::optional<QByteArray> name = readName(split.fields.at(0));
        bool ok = name.has_value();
        ok = readNumber(split.fields.at(1), 2, record.SeiriNum) && ok;
        for (int k = 0; k < kFareColumns; ++k)
            ok = readNumber(split.fields.at(k + 2), k + 3, record.Fare[size_t(k)]) && ok;
        if (!ok || stops_ > kFareRows)
            return;
        // The name as the simulator will show it, which for escaped bytes
        // differs from the text of the line.
        record.Chimei = cp932::decode(*name);
        result_.records << record;
        result_.nameBytes << *name;
    }

private:
    void fail(int column, const QString &message)
    {
        result_.errors << farecsv::Error { line_, column, message };
    }

    static int fieldWithReplacement(const QStringList &fields)
    {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).contains(QChar::ReplacementCharacter))
                return i + 1;
        }
        return 0;
    }

    std::optional<QByteArray> readName(const QString &field)
    {
        nameescape::Failure failure;
        const auto bytes = nameescape::unescape(field, &failure);
        if (!bytes) {
            fail(1, QStringLiteral("character %1: %2").arg(failure.position).arg(failure.message));
            return std::nullopt;
        }
        if (bytes->size() > kMaxNameBytes) {
            fail(1,
                QStringLiteral("the name takes %1 bytes; at most %2 fit")
                    .arg(bytes->size())
                    .arg(kMaxNameBytes));
            return std::nullopt;
        }
        return bytes;
    }

    bool readNumber(const QString &field, int column, qint16 &out)
    {
        const QString text = field.trimmed();
        if (text.isEmpty()) {
            fail(column, QStringLiteral("empty; a whole number is needed"));
            return false;
        }
        int start = text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-') ? 1 : 0;
        bool digits = start < text.size();
        for (int i = start; i < text.size() && digits; ++i)
            digits = text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
        if (!digits) {
            fail(column, QStringLiteral("\"%1\" is not a whole number").arg(field));
            return false;
        }
        bool fits = false;
        const int value = text.toInt(&fits);
        if (!fits || value < -32768 || value > 32767) {
            fail(column, QStringLiteral("%1 is outside -32768..32767").arg(text));
            return false;
        }
        out = qint16(value);
        return true;
    }

    farecsv::ReadResult &result_;
    int line_ = 0;
    int stops_ = 0;
};

} // namespace

namespace farecsv {

QString Error::toString() const
{
    if (column == 0)
        return QStringLiteral("line %1: %2").arg(line).arg(message);
    return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
}

ReadResult read(const QByteArray &csv)
{
    ReadResult result;
    LineReader reader(result);
    qsizetype pos = csv.startsWith(kByteOrderMark) ? 3 : 0;
    int line = 0;
    while (pos < csv.size()) {
        const qsizetype newline = csv.indexOf('\n', pos);
        const qsizetype end = newline < 0 ? csv.size() : newline;
        QByteArray raw = csv.mid(pos, end - pos);
        pos = end + 1;
        ++line;
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (!raw.isEmpty())
            reader.read(raw, line);
    }
    return result;
}

} // namespace farecsv
