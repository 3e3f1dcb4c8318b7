/*
 * Parses a text once into literal and field parts, then builds the output from them for each set
 * of values. Whatever the constructor can't read as a field stays in the literal text, so expand()
 * has no failure to report: it looks up each value, pads it and appends it in the order of the
 * parts.
 */
#include "core/ticket/TicketTemplate.h"

namespace ticket {

namespace {

constexpr int kMaxWidth = 64; // a wider field is no longer a ticket's

// Pads on the left and never cuts: a value as wide as the field or wider comes back whole, so
// width 0, as in a field without a format, changes nothing. With zeros, "-5" at width 3 loses its
// sign, gets 3 - 1 - 1 = 1 zero and becomes "-05".
QString padded(QString text, int width, bool zeroPad)
{
    if (text.size() >= width)
        return text;
    if (!zeroPad)
        return QString(width - text.size(), u' ') + text;
    // The sign stays in front of the zeros: -05.
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const QString zeros(width - text.size() - (negative ? 1 : 0), u'0');
    return (negative ? QStringLiteral("-") : QString()) + zeros + text;
}

} // namespace

TicketTemplate::TicketTemplate(const QString &text)
{
    static const std::pair<const char *, Field> kFields[] = {
        { "stop", Field::Stop },
        { "seiri", Field::Seiri },
        { "route", Field::Route },
        { "row", Field::Row },
        { "date", Field::Date },
        { "time", Field::Time },
        { "company", Field::Company },
    };
    QString literal;
    // Joins neighbouring literal characters into one part. Empty runs are dropped, so an empty
    // text leaves parts_ empty and isEmpty() true.
    const auto flush = [&]() {
        if (!literal.isEmpty())
            parts_.append(Part { Field::Literal, literal, 0, false });
        literal.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Tested before a field is looked for, so "{{stop}}" gives the text "{stop}" and not a
        // field.
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text.at(i + 1) == c) {
            literal += c;
            ++i;
            continue;
        }
        const int close = c == u'{' ? text.indexOf(u'}', i + 1) : -1;
        if (close < 0) {
            literal += c;
            continue;
        }
        const QString inside = text.mid(i + 1, close - i - 1);
        const QString name = inside.section(u':', 0, 0);
        const QString format = inside.contains(u':') ? inside.section(u':', 1) : QString();
        Part part;
        for (const auto &[fieldName, field] : kFields)
            if (name == QLatin1String(fieldName))
                part.field = field;
        bool formatOk = true;
        if (!format.isEmpty()) {
            part.zeroPad = format.startsWith(u'0');
            part.width = format.toInt(&formatOk);
            // toInt() accepts a sign, and "-0" would even pass the range test, so signs are
            // refused separately.
            formatOk = formatOk && part.width >= 0 && part.width <= kMaxWidth && !format.startsWith(u'+')
                && !format.startsWith(u'-');
        }
        // An unknown name leaves the field at Literal; it is kept with its braces and format,
        // exactly as typed.
        if (part.field == Field::Literal || !formatOk) {
            literal += text.mid(i, close - i + 1);
        } else {
            flush();
            parts_.append(part);
        }
        i = close;
    }
    flush();
}

QString TicketTemplate::expand(const TicketFields &f) const
{
    QString out;
    for (const Part &part : parts_) {
        QString value;
        switch (part.field) {
        case Field::Literal:
            out += part.literal;
            // Goes on to the next part, past the padding below.
            continue;
        case Field::Stop:
            value = f.stop;
            break;
        case Field::Seiri:
            value = QString::number(f.seiri);
            break;
        case Field::Route:
            value = QString::number(f.route);
            break;
        case Field::Row:
            value = QString::number(f.row);
            break;
        case Field::Date:
            value = f.date;
            break;
        case Field::Time:
            value = f.time;
            break;
        case Field::Company:
            value = f.company;
            break;
        }
        out += padded(value, part.width, part.zeroPad);
    }
    return out;
}

} // namespace ticket
