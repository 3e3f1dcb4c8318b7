/*
 * Small rules without state that turn keyed text, options and a fare record into the values used
 * for a route. Section and route numbers both pass through leadingNumber, so they read their input
 * alike; the two functions that look up a fare cell check the column before calling record.fare().
 */
#include "core/operation/RouteRules.h"

#include <QDir>

namespace route {

// Leading spaces are skipped and reading stops at the first character other than 0 to 9: " 012A"
// gives 12, while an empty text or "-5" gives 0.
qint64 leadingNumber(const QString &text)
{
    qint64 value = 0;
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > 999999999)
            break; // far beyond any section or route the panel can key
    }
    return value;
}

qint16 sectionFromText(const QString &sectionText)
{
    const qint64 value = leadingNumber(sectionText);
    if (value == 0)
        return 1;
    if (value > kMaxSection)
        return kMaxSection;
    return qint16(value);
}

// Going through the number drops leading zeros: "007" names the file 7, and an empty text gives 0.
QString routeFileName(const QString &routeNo)
{
    return QString::number(leadingNumber(routeNo));
}

QString withSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder;
    return folder + QDir::separator();
}

qint16 lateNightFare(qint16 fare)
{
    if (fare == -1)
        return fare;
    // Doubled as int so that the range tests see the true value: 20000 gives 40000, which is held
    // at 32767.
    const int doubled = 2 * int(fare);
    if (doubled > 32767)
        return 32767;
    if (doubled < -32768)
        return -32768;
    return qint16(doubled);
}

QString systemDateText(const QDate &date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

QVector<InfoDigit> infoDigits(
    const OptionsModel &options, const FareRecord &record, int row, const QString &routeNo)
{
    const auto &checks = options.infoDigitChecks;
    const auto &lists = options.infoDigitLists;
    QVector<InfoDigit> digits;
    if (checks[0])
        digits.append({ lists[0] + 1, TaggedValue(checks[4] ? row - 1 : row) });
    if (checks[1])
        digits.append({ lists[1] + 1, TaggedValue(int(record.SeiriNum)) });
    if (checks[2])
        digits.append({ lists[2] + 1, TaggedValue(routeNo) });
    if (checks[3]) {
        const int column = lists[4] + 1;
        // The stored index counts from 0 and columns from 1; a column out of range shows 0.
        const qint16 v = column >= 1 && column <= kFareColumns ? record.fare(column) : 0;
        digits.append({ lists[3] + 1, TaggedValue(int(v)) });
    }
    return digits;
}

std::optional<QString> stepSoundFor(const OptionsModel &options, const FareRecord &record)
{
    if (!options.stepSoundByData())
        return options.soundFiles[7];
    const int column = options.stepSoundColumn + 1;
    if (column < 1 || column > kFareColumns)
        return std::nullopt;
    switch (record.fare(column)) {
    case 1:
        return options.soundFiles[8];
    case 2:
        return options.soundFiles[9];
    case 3:
        return options.soundFiles[10];
    default:
        return std::nullopt;
    }
}

} // namespace route
