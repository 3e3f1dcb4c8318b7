#include "core/degit/DegitText.h"

#include <algorithm>
#include <cmath>

namespace degittext {

TaggedValue applyZeroMode(const TaggedValue &v, int zeroMode)
{
    const bool zeroOrEmpty = v.equalsNumber(0) || v.isEmptyText();
    switch (zeroMode) {
    case 0:
        return zeroOrEmpty ? TaggedValue(QString()) : v;
    case 1:
        return zeroOrEmpty ? TaggedValue(0) : v;
    case 2:
        if (v.equalsNumber(-1))
            return TaggedValue(0);
        return v.equalsNumber(0) ? TaggedValue(QString()) : v;
    case 3:
        return (v.equalsNumber(-1) || zeroOrEmpty) ? TaggedValue(0) : v;
    default:
        return v;
    }
}

QString fillZeros(const TaggedValue &value, int digits)
{
    const auto n = value.numeric();
    if (!n || !std::isfinite(*n) || digits <= 0)
        return value.toText();
    // Whole number, halves away from zero; a value that rounds to zero has no sign.
    const double whole = std::round(*n);
    QString magnitude = QString::number(std::fabs(whole), 'f', 0);
    if (magnitude.size() < digits)
        magnitude.prepend(QString(digits - magnitude.size(), QLatin1Char('0')));
    return whole < 0 ? QLatin1Char('-') + magnitude : magnitude;
}

QString shownText(const TaggedValue &value, int keta, int shift, int fillZero, int zeroMode)
{
    const TaggedValue v = applyZeroMode(value, zeroMode);
    // A negative FillZero (it has no lower bound) means no filling.
    QString text = fillZero > 0 ? fillZeros(v, fillZero) : v.toText();
    // Spaces beyond Keta could never be shown, so a larger Shift changes nothing.
    const int positions = std::max(keta, 0);
    if (shift > 0)
        text.append(QString(std::min(shift, positions), QLatin1Char(' ')));
    return text.right(positions);
}

} // namespace degittext
