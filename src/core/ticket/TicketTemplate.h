#pragma once

#include <QString>
#include <QVector>

namespace ticket {

// The values a ticket is drawn with, one set per stop shown.
struct TicketFields {
    QString stop; // stop name
    QString date; // as the options chose it
    QString time; // hh:mm:ss
    qint32 route = 0;
    qint16 seiri = 0; // ticket number
    qint16 row = 0;
    QString company; // the chosen company's name, empty while none is chosen
};

// A text with fields: "{seiri}", "{seiri:03}" (zero-padded to 3),
// "{stop:8}" (padded with spaces on the left to 8), "{{" and "}}" for
// braces. A name that is no field stays as written, so its author sees it.
class TicketTemplate {
public:
    TicketTemplate() = default;
    explicit TicketTemplate(const QString &text);

    QString expand(const TicketFields &fields) const;
    bool isEmpty() const { return parts_.isEmpty(); }

private:
    enum class Field { Literal, Stop, Seiri, Route, Row, Date, Time, Company };
    struct Part {
        Field field = Field::Literal;
        QString literal;
        int width = 0;
        bool zeroPad = false;
    };
    QVector<Part> parts_;
};

} // namespace ticket
