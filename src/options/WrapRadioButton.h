#pragma once

#include <QRadioButton>

// An option button whose caption wraps within its width, as the options'
// long option captions do; the whole button takes the click.
class WrapRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit WrapRadioButton(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
