#pragma once

#include <QPushButton>

// A checkable push button whose caption wraps onto several lines: the
// button-look option buttons of the options dialog.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
