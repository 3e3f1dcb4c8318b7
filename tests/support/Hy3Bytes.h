#pragma once

// Builds .hy3 bytes field by field for tests, independently of the writer
// under test: little-endian 16-bit count, then per record the name length,
// the name bytes, the ticket number and 150 fares.

#include <QByteArray>
#include <QVector>
#include <initializer_list>
#include <utility>

namespace testhy3 {

inline QByteArray int16(int v)
{
    const quint16 u = quint16(qint16(v));
    QByteArray b;
    b.append(char(u & 0xFF));
    b.append(char(u >> 8));
    return b;
}

// Fare(i) of the records the tests build: scattered over the whole 16-bit
// range, so that a field read from the wrong place or byte order shows.
inline int fareOf(int record, int column)
{
    return (record * 7919 + column * 104729) % 65536 - 32768;
}

inline QByteArray record(const QByteArray &name, int seiriNum, int recordNo)
{
    QByteArray b = int16(int(name.size())) + name + int16(seiriNum);
    for (int i = 1; i <= 150; ++i)
        b += int16(fareOf(recordNo, i));
    return b;
}

// N, then `records` records with names "S<k>" and ticket number k.
inline QByteArray file(int declared, int records)
{
    QByteArray b = int16(declared);
    for (int k = 1; k <= records; ++k)
        b += record("S" + QByteArray::number(k), k, k);
    return b;
}

// A record of a route as people make them: the given fares (column →
// fare), zeros elsewhere.
inline QByteArray stop(
    const QByteArray &name, int seiriNum, std::initializer_list<std::pair<int, int>> fares = {})
{
    QVector<int> all(150, 0);
    for (const auto &[column, fare] : fares)
        all[column - 1] = fare;
    QByteArray b = int16(int(name.size())) + name + int16(seiriNum);
    for (int f : all)
        b += int16(f);
    return b;
}

// 駅前 (ticket 1), 本町 (2) and 港町 (`lastTicket`) in code page 932, with
// the fares of a small chart: 180 from 駅前 to 本町, 200 from 駅前 and 180
// from 本町 to 港町.
inline QByteArray threeStops(int lastTicket = 3)
{
    return int16(3) + stop("\x89\x77\x91\x4F", 1) + stop("\x96\x7B\x92\xAC", 2, { { 1, 180 } })
        + stop("\x8D\x60\x92\xAC", lastTicket, { { 1, 200 }, { 2, 180 } });
}

} // namespace testhy3
