#pragma once

#include <QDate>
#include <cstdint>

// A date and time as the date chooser takes and fills it: eight 16-bit
// fields. All zero means "no date given".
struct DateRecord {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t dayOfWeek = 0; // 0 Sunday .. 6 Saturday
    std::int16_t day = 0;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t second = 0;
    std::int16_t millisecond = 0;

    QDate date() const { return QDate(year, month, day); }
    void setDate(const QDate &date)
    {
        year = std::int16_t(date.year());
        month = std::int16_t(date.month());
        day = std::int16_t(date.day());
        dayOfWeek = std::int16_t(date.dayOfWeek() % 7);
    }
};
