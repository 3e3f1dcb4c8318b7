#pragma once

#include <QFont>
#include <QString>

// The device's design names Windows' MS fonts; the IPA fonts have the same
// metrics and stand in for them.
namespace fonts {

// "ＭＳ ゴシック" → IPAGothic, "ＭＳ Ｐゴシック" → IPAPGothic, "ＭＳ 明朝" →
// IPAMincho, "ＭＳ Ｐ明朝" → IPAPMincho; any other name is returned as is.
QString familyFor(const QString &designName);

// A font of the design: family by `familyFor`, size in points.
QFont designFont(const QString &designName, double pointSize, bool bold = false);

} // namespace fonts
