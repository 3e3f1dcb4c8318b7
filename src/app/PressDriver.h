#pragma once

#include "core/value/Result.h"

#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <functional>

class frmCtl;
class frmOption;
class QAction;
class QWidget;

// Operates the controls named on the command line, one after another,
// exactly as the mouse would: through the controls' own signals and
// handlers. Each press completes (its action queue is idle) before the
// next. The control panel's controls are named as they are; those of the
// options dialog as "frmOption.NAME".
class PressDriver : public QObject {
    Q_OBJECT
public:
    using OptionDialog = std::function<frmOption &()>;

    // `optionDialog` makes or returns the options dialog; without it the
    // dialog's controls cannot be named.
    explicit PressDriver(frmCtl &panel, OptionDialog optionDialog = {});

    // Resolves every token first, so a mistyped one fails before anything is
    // pressed: with why the first bad token names no control it can press.
    Result<void> prepare(const QStringList &tokens);

    // Performs the presses; `finished` runs when the last has completed.
    void run(std::function<void()> finished);

private:
    enum class Kind { Click, Mouse, MenuItem, Value, Key };
    struct Press {
        Kind kind = Kind::Click;
        QPointer<QWidget> control;
        QPointer<QAction> action;
        QString name;
        QString value; // after "=", for lists, sliders and the dialog's controls
        bool hasValue = false;
        bool rightButton = false; // for Kind::Mouse
        QKeyCombination key; // for Kind::Key
        bool inOptions = false;
        int waitMs = 0; // "wait:MS": a pause, no control
    };

    Result<Press> resolve(const QString &token) const;
    Result<Press> resolveOption(const QString &name, Press press) const;
    QWidget *findByCaption(const QString &caption) const;
    bool reachableOption(const QWidget *control) const;
    void perform(const Press &press);
    void sendKey(QKeyCombination key);
    void next();

    frmCtl &panel_;
    OptionDialog optionDialog_;
    QVector<Press> presses_;
    int position_ = 0;
    std::function<void()> finished_;
};
