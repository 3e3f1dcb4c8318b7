#pragma once

#include "core/value/Result.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <functional>

class frmCtl;
class QWidget;

// Operates the control panel's controls named on the command line, one
// after another, exactly as the mouse would: through the controls' own
// signals and handlers. Each press completes (its action queue is idle)
// before the next.
class PressDriver : public QObject {
    Q_OBJECT
public:
    explicit PressDriver(frmCtl &panel);

    // Resolves every token first, so a mistyped one fails before anything is
    // pressed: with why the first bad token names no control it can press.
    Result<void> prepare(const QStringList &tokens);

    // Performs the presses; `finished` runs when the last has completed.
    void run(std::function<void()> finished);

private:
    struct Press {
        QPointer<QWidget> control;
        QString value; // after "=", for lists and sliders
        bool hasValue = false;
    };

    Result<Press> resolve(const QString &token) const;
    QWidget *findByCaption(const QString &caption) const;
    bool reachable(const QWidget *control) const;
    void perform(const Press &press);
    void next();

    frmCtl &panel_;
    QVector<Press> presses_;
    int position_ = 0;
    std::function<void()> finished_;
};
