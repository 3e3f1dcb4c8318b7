#include "core/text/Fonts.h"

namespace fonts {

QString familyFor(const QString &designName)
{
    if (designName == QStringLiteral("ＭＳ ゴシック"))
        return QStringLiteral("IPAGothic");
    if (designName == QStringLiteral("ＭＳ Ｐゴシック"))
        return QStringLiteral("IPAPGothic");
    if (designName == QStringLiteral("ＭＳ 明朝"))
        return QStringLiteral("IPAMincho");
    if (designName == QStringLiteral("ＭＳ Ｐ明朝"))
        return QStringLiteral("IPAPMincho");
    return designName;
}

QFont designFont(const QString &designName, double pointSize, bool bold)
{
    QFont font(familyFor(designName));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    // The IPA fonts carry no hinting of their own: the auto-hinter would only
    // make every first drawing of a glyph slower.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace fonts
