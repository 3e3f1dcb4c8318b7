#pragma once

#include "core/chimei/Typeface.h"

#include <QString>
#include <QtGlobal>

namespace chimei {

// The code page 932 code of the text's first character as a signed 16-bit
// number: a single byte is its value, a double-byte character is
// lead × 256 + trail − 65536 (always negative). 0 for the empty text.
qint16 characterCode(const QString &text);

// The typeface that FontMode gives a character of code `code`; an unknown
// mode (-1 when the options list has no selection) means Gothic.
Typeface typefaceFor(int fontMode, qint16 code);

} // namespace chimei
