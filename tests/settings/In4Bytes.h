#pragma once

#include <QByteArray>
#include <QtGlobal>

// Builds a settings file byte by byte, the way another program that knows
// only the documented layout would: little-endian, no padding, texts as a
// 16-bit byte count followed by code page 932 bytes.
class In4Bytes {
public:
    In4Bytes &i16(int v)
    {
        bytes.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
        return *this;
    }
    In4Bytes &i32(qint64 v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((v >> shift) & 0xFF));
        return *this;
    }
    // `sjis` is already in code page 932.
    In4Bytes &text(const QByteArray &sjis)
    {
        i16(int(sjis.size()));
        bytes.append(sjis);
        return *this;
    }
    In4Bytes &option(bool selected) { return i16(selected ? -1 : 0); }

    QByteArray bytes;
};
