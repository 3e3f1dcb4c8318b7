#pragma once

#include <QByteArray>
#include <QString>

// Byte-wise text helpers that count in code page 932, where a full-width
// character takes two bytes. The stop-name display cuts names into byte
// pairs with them, so a pair may split a character.

// Length of the text's code page 932 form in bytes.
int LenB_ASCII(const QString &text);

// At most `length` bytes of the text's code page 932 form from the 1-based
// byte position `start`, turned back into a text through code page 932 (a
// split character decodes as U+FFFD). Past the end, for a start before 1 or
// a length below 1 the result is the empty text.
QString MidB_ASCII(const QString &text, int start, int length);

// The same on bytes already in code page 932, for callers that cut one
// text many times.
QByteArray MidB_ASCII(const QByteArray &bytes, int start, int length);
