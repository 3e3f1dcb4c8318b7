#include "core/labels/SeirikenNumSet.h"

namespace labels {

QString labelFontName()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

QString styleWord(int style)
{
    switch (style) {
    case 2:
    case 3:
        return QStringLiteral("な し"); // a half-width space between, as on the device
    case 4:
    case 5:
        return QStringLiteral("無 券");
    case 6:
    case 7:
        return QStringLiteral("券なし");
    case 8:
    case 9:
        return QStringLiteral("券無し");
    default:
        return QString();
    }
}

QString fullWidthDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'0' && c <= u'9')
            c = QChar(u'０' + (c.unicode() - u'0'));
    return out;
}

TicketLabelLayout SeirikenNumSet(int style, int leadingZero, const LabelTexts &current)
{
    TicketLabelLayout layout;
    layout.texts = current;
    if (style < 2) {
        layout.label1PointSize = kNumberPointSize;
    } else {
        // A style above the list's last entry still blanks label 1.
        layout.texts[0] = styleWord(style);
        layout.label1PointSize = kWordPointSize;
    }
    if (style < 0 || style >= kStyleCount)
        return layout;

    // Styles 0 and 1 number every label; the word styles start at label 2,
    // the even ones counting from 1 there and the odd ones from 2.
    const int firstLabel = style < 2 ? 1 : 2;
    const bool countsFromLabel = style == 0 || (style >= 2 && style % 2 == 1);
    const int offset = countsFromLabel ? 0 : -1;
    for (int k = firstLabel; k <= kFareCells; ++k) {
        const int n = k + offset;
        const QString digits
            = leadingZero != 0 ? QString("%1").arg(n, 2, 10, QChar(u'0')) : QString::number(n);
        layout.texts[k - 1] = fullWidthDigits(digits);
    }
    return layout;
}

QString failureText(int code, const QString &description)
{
    return QStringLiteral("エラーです！\n\nコード：") + QString::number(code) + QStringLiteral("\n\n内容：")
        + description + QStringLiteral("\n\nモジュール：IniIO-SeirikenNumSet( )");
}

QString failureTitle()
{
    return QStringLiteral("エラー！");
}

} // namespace labels
