#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

// Colours as the settings file and the device's design store them:
// 32-bit values 0x00BBGGRR.
using OleColor = std::uint32_t;

namespace olecolor {

inline QColor toQColor(OleColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline OleColor fromQColor(const QColor &c)
{
    return OleColor(c.red()) | (OleColor(c.green()) << 8) | (OleColor(c.blue()) << 16);
}

// "#rrggbb", the form the headless state uses.
inline QString hexName(OleColor c)
{
    return toQColor(c).name(QColor::HexRgb);
}

} // namespace olecolor
