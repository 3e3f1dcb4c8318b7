#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (Shift-JIS as Windows writes it), the encoding of every text
// in the fare, announcement and settings files. Conversion goes through
// glibc's iconv "CP932" converter.
namespace cp932 {

// Encodes `text`. A character without a CP932 form is written as "?"; when
// `firstUnencodable` is given it receives the index of the first such
// character in `text`, or -1 when every character had a form.
QByteArray encode(const QString &text, int *firstUnencodable = nullptr);

// Decodes `bytes`. A byte that starts no valid sequence becomes U+FFFD.
QString decode(const QByteArray &bytes);

// Length in bytes of the first character of `bytes` at `pos`: 2 for a lead
// byte followed by any byte, else 1.
int charLength(const QByteArray &bytes, int pos);

// True for a CP932 lead byte (0x81-0x9F, 0xE0-0xFC).
bool isLeadByte(unsigned char byte);

// Offset of the first byte from `from` on that starts no character code
// page 932 can decode (an unassigned code, a lead byte without its trail
// byte), or -1 when all of them decode.
qint64 firstUndecodable(const QByteArray &bytes, qint64 from = 0);

} // namespace cp932
