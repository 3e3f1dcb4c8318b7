/*
 * Lets the style draw the round indicator with an empty caption, then paints the caption itself,
 * word-wrapped in the space to its right.
 */
#include "options/WrapRadioButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

WrapRadioButton::WrapRadioButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
}

void WrapRadioButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_RadioButton, option);

    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const int spacing = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
    QRect textRect = rect();
    // QRect::right() is the last column inside the indicator, hence the 1: an indicator over
    // columns 0 to 12 with spacing 6 starts the text at 19.
    textRect.setLeft(indicator.right() + 1 + spacing);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
}

bool WrapRadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
