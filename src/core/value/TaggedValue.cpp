/*
 * Converts the held value to a number, a text or a 16-bit integer; equalsNumber() and toInt16()
 * both rely on numeric() to decide which texts count as numbers.
 */
#include "core/value/TaggedValue.h"

#include <cmath>

std::optional<double> TaggedValue::numeric() const
{
    if (isInteger())
        return double(integer());
    if (isDouble())
        return real();
    const QString trimmed = text().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool TaggedValue::equalsNumber(double n) const
{
    const auto v = numeric();
    return v && *v == n;
}

QString TaggedValue::toText() const
{
    if (isInteger())
        return QString::number(integer());
    if (isDouble())
        return QString::number(real(), 'g', 15);
    return text();
}

std::optional<qint16> TaggedValue::toInt16() const
{
    const auto v = numeric();
    if (!v)
        return std::nullopt;
    const double rounded = std::nearbyint(*v); // default rounding: halves to even
    // Tested after rounding: 32767.4 fits as 32767, while 32767.5 becomes 32768 and gives nothing.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return qint16(rounded);
}
