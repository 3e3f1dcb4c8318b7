#pragma once

#include "core/extensions/ExtensionSettings.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class Form1;
class frmCtl;
class QKeyEvent;
class QWidget;

// Operates the control panel from the keyboard while either window has the
// focus: each key presses its control exactly as the mouse would (the same
// handler, sound and queueing), and not at all where the mouse could not.
// Tab moves the focus over the control panel's controls, from either window;
// once it has, Space and Enter press the focused control.
class KeyboardOperation : public QObject {
    Q_OBJECT
public:
    KeyboardOperation(
        frmCtl &ctl, Form1 &panel, std::function<void()> stopRequest, QObject *parent = nullptr);

    void setKeys(const QMap<QString, QStringList> &keys);

    // The action `event` stands for, empty for none.
    QString actionFor(const QKeyEvent &event) const;
    // Performs an action; false when its control cannot be reached now.
    bool trigger(const QString &action);

    // The control an action presses (nullptr for the stop request).
    QWidget *controlFor(const QString &action) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ours(const QWidget *widget) const;
    bool keyPressed(QWidget *receiver, QKeyEvent *event);

    frmCtl &ctl_;
    Form1 &panel_;
    std::function<void()> stopRequest_;
    QHash<QString, QString> actionOfKey_; // key text → action
    bool tabbing_ = false; // Tab has moved the focus since the last click
};
