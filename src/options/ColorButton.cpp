/*
 * Paints a push button with its colour in place of a caption and signals when that colour changes.
 */
#include "options/ColorButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int kBevel = 3; // pixels of button edge around the colour
}

ColorButton::ColorButton(QWidget *parent)
    : QPushButton(parent)
{
}

void ColorButton::setColor(OleColor color)
{
    // An unchanged colour emits nothing; a new button holds 0, so setting it to 0 first is silent
    // too.
    if (color == color_)
        return;
    color_ = color;
    update();
    emit colorChanged(color);
}

void ColorButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    // The bevel stays visible around the colour: a 40 by 20 button gets a field of 34 by 14
    // pixels.
    painter.fillRect(rect().adjusted(kBevel, kBevel, -kBevel, -kBevel), olecolor::toQColor(color_));
}
