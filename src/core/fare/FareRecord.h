#pragma once

#include <QString>
#include <array>

// Rows of the fare table, one per stop of the longest route the device takes.
constexpr int kFareRows = 301;
// Fares per stop, one per ticket number 1..150.
constexpr int kFareColumns = 150;
// Items of a stop as the fare-table operations number them: the name, the
// ticket number, then the fares.
constexpr int kFareItemColumns = kFareColumns + 2;

// One stop of a route: its name, its ticket number (整理券番号) and the fare
// for each ticket number. A default-constructed record is the cleared row.
struct FareRecord {
    QString Chimei;
    qint16 SeiriNum = 0;
    std::array<qint16, kFareColumns> Fare {};

    // Fare(i) with i counted from 1, as the fare cells and the options name
    // the columns; 0 for a column that does not exist, which no cell shows
    // and which selects no stepping sound.
    qint16 fare(int i) const { return i >= 1 && i <= kFareColumns ? Fare[size_t(i - 1)] : qint16(0); }

    bool operator==(const FareRecord &o) const
    {
        return Chimei == o.Chimei && SeiriNum == o.SeiriNum && Fare == o.Fare;
    }
    bool operator!=(const FareRecord &o) const { return !(*this == o); }
};
