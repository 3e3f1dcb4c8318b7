#pragma once

#include "core/fare/FareTable.h"
#include "core/options/OptionsModel.h"
#include "core/panel/FareCells.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// The rules of route setting and of showing a stop that do not depend on any
// window, so that they can be checked on their own.
namespace route {

constexpr int kMaxSection = 300;
constexpr int kLampTestMs = 3000;

// The numeric value of an entered text as the device reads it: leading
// digits only (after blanks), nothing else counts; no digits give 0.
qint64 leadingNumber(const QString &text);

// Section text → SectionNo: 0 becomes 1, 301 or more becomes 300.
qint16 sectionFromText(const QString &sectionText);

// Digits the keypad takes for a route number.
constexpr int kRouteDigits = 5;

// Route number as entered → the name used for its files: no leading zeros,
// "0" when empty.
QString routeFileName(const QString &routeNo);

// A data folder with a separator at its end; "\" and "/" both count as one
// already there. An empty folder stays empty.
QString withSeparator(const QString &folder);

// A fare as the late-night display shows it: doubled, except -1; a result
// beyond 16 bits is held at the largest or smallest value of its sign.
qint16 lateNightFare(qint16 fare);

// The ticket date text of the running system: month-day-year with hyphens.
QString systemDateText(const QDate &date = QDate::currentDate());

// One info digit: the cell (1..24) and what it shows.
struct InfoDigit {
    int cell;
    TaggedValue value;
};

// The info digits for showing `row` (1-based) in the order they are written,
// so a later one wins a shared cell.
QVector<InfoDigit> infoDigits(
    const OptionsModel &options, const FareRecord &record, int row, const QString &routeNo);

// The step sound for arriving at `record`: the always-played file, or by
// the value 1, 2 or 3 in the chosen data column; nothing for other values.
std::optional<QString> stepSoundFor(const OptionsModel &options, const FareRecord &record);

} // namespace route
