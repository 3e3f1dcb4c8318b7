/*
 * Converts the display's properties to and from the host's stored design. Reading fills each
 * absent key from a default-built object, and writing leaves out each value equal to that same
 * default, so what is left out comes back unchanged. Both directions share the key constants,
 * which keeps the names in step.
 */
#include "core/chimei/ChimeiProperties.h"

#include "core/value/StoredDesign.h"

namespace chimei {
namespace {

const QString kBackColor = QStringLiteral("BackColor");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kSpeed = QStringLiteral("Speed");
const QString kScrollStartWait = QStringLiteral("ScrollStartWait");
const QString kMode = QStringLiteral("Mode");
const QString kAppearance = QStringLiteral("Appearance");
const QString kFontMode = QStringLiteral("FontMode");
const QString kFontBold = QStringLiteral("FontBold");

constexpr OleColor kPlacedNewBackColor = 0x404040;
// Red is the low byte: 0x80C0FF is red 255, green 192, blue 128.
constexpr OleColor kPlacedNewForeColor = 0x80C0FF;

qint64 number(const QVariantMap &design, const QString &key, qint64 absent)
{
    const QVariant value = storedDesignValue(design, key);
    if (!value.isValid())
        return absent;
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (ok)
        return n;
    // A text such as "5.5" is no integer, so it is read as a double and cut to 5.
    const double d = value.toDouble(&ok);
    return ok ? qint64(d) : absent;
}

bool boolean(const QVariantMap &design, const QString &key, bool absent)
{
    const QVariant value = storedDesignValue(design, key);
    // QVariant reads an empty text, "0" and "false" as false and other texts as true, so `absent`
    // stands in just for a missing value.
    return value.isValid() ? value.toBool() : absent;
}

} // namespace

ChimeiProperties ChimeiProperties::placedNew()
{
    ChimeiProperties p;
    // Both colours differ from the defaults, so toDesign() stores them even for a control that was
    // never changed.
    p.backColor = kPlacedNewBackColor;
    p.foreColor = kPlacedNewForeColor;
    return p;
}

ChimeiProperties ChimeiProperties::fromDesign(const QVariantMap &design)
{
    const ChimeiProperties d;
    ChimeiProperties p;
    p.backColor = OleColor(number(design, kBackColor, d.backColor));
    p.foreColor = OleColor(number(design, kForeColor, d.foreColor));
    p.speed = qint16(number(design, kSpeed, d.speed));
    p.scrollStartWait = qint32(number(design, kScrollStartWait, d.scrollStartWait));
    p.mode = qint16(number(design, kMode, d.mode));
    p.appearance = qint16(number(design, kAppearance, d.appearance));
    p.fontMode = qint16(number(design, kFontMode, d.fontMode));
    p.fontBold = boolean(design, kFontBold, d.fontBold);
    return p;
}

QVariantMap ChimeiProperties::toDesign() const
{
    // Compared with the defaults, not with placedNew(), because fromDesign() fills gaps from the
    // defaults. Changing a default in the struct therefore also changes designs already stored
    // without that key.
    const ChimeiProperties d;
    QVariantMap m;
    if (backColor != d.backColor)
        m.insert(kBackColor, qint64(backColor));
    if (foreColor != d.foreColor)
        m.insert(kForeColor, qint64(foreColor));
    if (speed != d.speed)
        m.insert(kSpeed, int(speed));
    if (scrollStartWait != d.scrollStartWait)
        m.insert(kScrollStartWait, int(scrollStartWait));
    if (mode != d.mode)
        m.insert(kMode, int(mode));
    if (appearance != d.appearance)
        m.insert(kAppearance, int(appearance));
    if (fontMode != d.fontMode)
        m.insert(kFontMode, int(fontMode));
    if (fontBold != d.fontBold)
        m.insert(kFontBold, fontBold);
    return m;
}

// A new property needs a term here as well as its lines in fromDesign() and toDesign().
bool ChimeiProperties::operator==(const ChimeiProperties &o) const
{
    return backColor == o.backColor && foreColor == o.foreColor && speed == o.speed
        && scrollStartWait == o.scrollStartWait && mode == o.mode && appearance == o.appearance
        && fontMode == o.fontMode && fontBold == o.fontBold;
}

} // namespace chimei
