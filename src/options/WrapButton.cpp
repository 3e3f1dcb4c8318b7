/*
 * Paints a push button in two steps, the style's bevel without a caption and then the caption
 * itself, word-wrapped and centred.
 */
#include "options/WrapButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

WrapButton::WrapButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setCheckable(true);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter would press the
    // focused one.
    setAutoDefault(false);
}

void WrapButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    if (isChecked())
        option.state |= QStyle::State_Sunken; // a selected option button stays pressed in
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
}
