#pragma once

#include "core/value/OleColor.h"
#include "core/value/TaggedValue.h"

#include <QString>
#include <QVariantMap>

// The properties of one digit cell as its host window stores them with its
// design, and the values a cell placed new starts with.
struct DegitDesign {
    static constexpr OleColor kUnlitDefault = 0x969696; // red, green, blue 150
    static constexpr OleColor kLitDefault = 0x72D2F8; // red 248, green 210, blue 114
    static constexpr OleColor kBackDefault = 0x808080; // red, green, blue 128
    static constexpr int kKetaDefault = 4;

    TaggedValue value = TaggedValue(0);
    int keta = kKetaDefault;
    int shift = 0;
    int fillZero = 0;
    int zeroMode = 0;
    int degitSize = 0;
    int degitStyle = 0;
    OleColor baseForeColor = kUnlitDefault;
    OleColor degitForeColor = kLitDefault;
    OleColor backColor = kBackDefault;
    bool userSet = true;

    // The stored design: keys matched without regard to case, an absent or
    // unreadable key giving the default. Nothing is range-checked; whole
    // numbers are only kept inside 16 bits, the width of the fields.
    static DegitDesign fromStored(const QVariantMap &stored);

    // The properties that differ from the defaults, under their names.
    QVariantMap toStored() const;

    bool operator==(const DegitDesign &o) const;
};

namespace degitkey {
inline const QString Value = QStringLiteral("Value");
inline const QString Keta = QStringLiteral("Keta");
inline const QString Shift = QStringLiteral("Shift");
inline const QString FillZero = QStringLiteral("FillZero");
inline const QString ZeroMode = QStringLiteral("ZeroMode");
inline const QString DegitSize = QStringLiteral("DegitSize");
inline const QString DegitStyle = QStringLiteral("DegitStyle");
inline const QString BaseForeColor = QStringLiteral("BaseForeColor");
inline const QString DegitForeColor = QStringLiteral("DegitForeColor");
inline const QString BackColor = QStringLiteral("BackColor");
inline const QString UserSet = QStringLiteral("UserSet");
} // namespace degitkey
