#pragma once

#include "core/value/OleColor.h"

#include <QPushButton>

// A button that shows its colour value as its face, as the options' colour
// buttons do.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget *parent = nullptr);

    OleColor color() const { return color_; }
    void setColor(OleColor color);

signals:
    void colorChanged(OleColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OleColor color_ = 0;
};
