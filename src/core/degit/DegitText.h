#pragma once

#include "core/value/TaggedValue.h"

#include <QString>

// The text a digit cell lights for a value: zero handling, zero filling,
// shift, then the last `Keta` characters.
namespace degittext {

// How zero, -1 and the empty text are shown, by `ZeroMode`.
TaggedValue applyZeroMode(const TaggedValue &value, int zeroMode);

// A numeric value as a whole number of at least `digits` digits, the minus
// sign before the zeros (-5 → "-005"); any other value as its plain text.
QString fillZeros(const TaggedValue &value, int digits);

QString shownText(const TaggedValue &value, int keta, int shift, int fillZero, int zeroMode);

} // namespace degittext
