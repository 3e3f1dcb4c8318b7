/*
 * Turns a host's stored property map into a DegitDesign and back. Reading passes each key through
 * storedDesignValue and a reader for its kind, with the field's default as fallback; writing
 * leaves out whatever equals a default-built design. Both directions lean on the same defaults, so
 * changing one in the struct also changes what an already stored map without that key means.
 */
#include "core/degit/DegitDesign.h"

#include "core/value/StoredDesign.h"

#include <QMetaType>
#include <algorithm>
#include <limits>

namespace {

// A value that does not convert to a number gives the fallback. One out of range is held at the
// limit instead of wrapping: 40000 reads as 32767.
int readInt16(const QVariantMap &stored, const QString &key, int fallback)
{
    bool ok = false;
    const qlonglong v = storedDesignValue(stored, key).toLongLong(&ok);
    if (!ok)
        return fallback;
    return int(
        std::clamp<qlonglong>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

OleColor readColor(const QVariantMap &stored, const QString &key, OleColor fallback)
{
    bool ok = false;
    const qlonglong v = storedDesignValue(stored, key).toLongLong(&ok);
    // The cast keeps the low 32 bits, so a colour stored as a negative number keeps its bit
    // pattern: -2147483633 becomes 0x8000000F.
    return ok ? OleColor(quint32(v)) : fallback;
}

bool readBool(const QVariantMap &stored, const QString &key, bool fallback)
{
    const QVariant v = storedDesignValue(stored, key);
    if (!v.isValid())
        return fallback;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok); // stored Booleans are 0 / -1
    // A non-zero number counts as true, so 1 reads like -1.
    return ok ? n != 0 : fallback;
}

// "Value" keeps the kind it was stored with: whole number, floating-point
// number or text.
TaggedValue readValue(const QVariantMap &stored, const QString &key)
{
    const QVariant v = storedDesignValue(stored, key);
    // This 0 repeats the struct's default for value. toStored omits that default, so the two must
    // stay equal for it to survive a round trip.
    if (!v.isValid())
        return TaggedValue(0);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return TaggedValue(v.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TaggedValue(v.toLongLong());
    case QMetaType::ULongLong:
        // Above the signed 64-bit maximum the number is held there, because a plain conversion
        // would turn it negative.
        return TaggedValue(qint64(std::min<qulonglong>(v.toULongLong(), std::numeric_limits<qint64>::max())));
    case QMetaType::Double:
    case QMetaType::Float:
        return TaggedValue(v.toDouble());
    default:
        return TaggedValue(v.toString());
    }
}

// The counterpart of readValue: each kind goes out as a variant type that the switch there maps
// back to the same kind, so a text of digits stays text.
QVariant storedValue(const TaggedValue &v)
{
    if (v.isInteger())
        return QVariant(qlonglong(v.integer()));
    if (v.isDouble())
        return QVariant(v.real());
    return QVariant(v.text());
}

} // namespace

DegitDesign DegitDesign::fromStored(const QVariantMap &stored)
{
    using namespace degitkey;
    DegitDesign d;
    d.value = readValue(stored, Value);
    d.keta = readInt16(stored, Keta, d.keta);
    d.shift = readInt16(stored, Shift, d.shift);
    d.fillZero = readInt16(stored, FillZero, d.fillZero);
    d.zeroMode = readInt16(stored, ZeroMode, d.zeroMode);
    d.degitSize = readInt16(stored, DegitSize, d.degitSize);
    d.degitStyle = readInt16(stored, DegitStyle, d.degitStyle);
    d.baseForeColor = readColor(stored, BaseForeColor, d.baseForeColor);
    d.degitForeColor = readColor(stored, DegitForeColor, d.degitForeColor);
    d.backColor = readColor(stored, BackColor, d.backColor);
    d.userSet = readBool(stored, UserSet, d.userSet);
    return d;
}

QVariantMap DegitDesign::toStored() const
{
    using namespace degitkey;
    const DegitDesign def;
    QVariantMap m;
    if (value != def.value)
        m.insert(Value, storedValue(value));
    const auto putInt = [&m](const QString &key, int v, int fallback) {
        if (v != fallback)
            m.insert(key, v);
    };
    putInt(Keta, keta, def.keta);
    putInt(Shift, shift, def.shift);
    putInt(FillZero, fillZero, def.fillZero);
    putInt(ZeroMode, zeroMode, def.zeroMode);
    putInt(DegitSize, degitSize, def.degitSize);
    putInt(DegitStyle, degitStyle, def.degitStyle);
    if (baseForeColor != def.baseForeColor)
        m.insert(BaseForeColor, qlonglong(baseForeColor));
    if (degitForeColor != def.degitForeColor)
        m.insert(DegitForeColor, qlonglong(degitForeColor));
    if (backColor != def.backColor)
        m.insert(BackColor, qlonglong(backColor));
    if (userSet != def.userSet)
        m.insert(UserSet, userSet);
    return m;
}

// A new property has to be added here as well as in fromStored and toStored, or two designs
// differing only in it compare equal.
bool DegitDesign::operator==(const DegitDesign &o) const
{
    return value == o.value && keta == o.keta && shift == o.shift && fillZero == o.fillZero
        && zeroMode == o.zeroMode && degitSize == o.degitSize && degitStyle == o.degitStyle
        && baseForeColor == o.baseForeColor && degitForeColor == o.degitForeColor && backColor == o.backColor
        && userSet == o.userSet;
}
