#include "app/PressDriver.h"

#include "operation/ControlWidgets.h"
#include "operation/frmCtl.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QScrollBar>
#include <QTimer>

PressDriver::PressDriver(frmCtl &panel)
    : panel_(panel)
{
}

Result<void> PressDriver::prepare(const QStringList &tokens)
{
    presses_.clear();
    for (const QString &token : tokens) {
        Result<Press> press = resolve(token);
        if (!press)
            return Failure { press.error() };
        presses_.append(*press);
    }
    return {};
}

Result<PressDriver::Press> PressDriver::resolve(const QString &token) const
{
    Press press;
    QString name = token;
    const int eq = token.indexOf(u'=');
    if (eq > 0) {
        name = token.left(eq);
        press.value = token.mid(eq + 1);
        press.hasValue = true;
    }
    QWidget *control = panel_.findChild<QWidget *>(name);
    if (!control && name == QStringLiteral("リセット"))
        control = panel_.findChild<QWidget *>(QStringLiteral("Command1(1)"));
    if (!control)
        control = findByCaption(name);
    if (!control)
        return Failure { QStringLiteral("no control of the control panel is named \"%1\"").arg(name) };
    const bool takesValue = qobject_cast<DigitDrum *>(control) || qobject_cast<QScrollBar *>(control);
    if (takesValue != press.hasValue)
        return Failure { takesValue ? QStringLiteral("%1 needs a value: %1=VALUE").arg(name)
                                    : QStringLiteral("%1 takes no value").arg(name) };
    if (auto *list = qobject_cast<DigitDrum *>(control);
        list && list->findItems(press.value, Qt::MatchExactly).isEmpty())
        return Failure { QStringLiteral("%1 has no item \"%2\"").arg(name, press.value) };
    if (qobject_cast<QScrollBar *>(control)) {
        bool ok = false;
        press.value.toInt(&ok);
        if (!ok)
            return Failure { QStringLiteral("%1: \"%2\" is not a number").arg(name, press.value) };
    }
    if (!qobject_cast<QAbstractButton *>(control) && !qobject_cast<QGroupBox *>(control) && !takesValue)
        return Failure { QStringLiteral("%1 cannot be pressed").arg(name) };
    press.control = control;
    return press;
}

// A caption counts only among the controls that can be clicked, and only
// when one control has it.
QWidget *PressDriver::findByCaption(const QString &caption) const
{
    QWidget *found = nullptr;
    int matches = 0;
    for (QAbstractButton *button : panel_.findChildren<QAbstractButton *>())
        if (button->text() == caption) {
            found = button;
            ++matches;
        }
    for (QGroupBox *frame : panel_.findChildren<QGroupBox *>())
        if (!frame->title().isEmpty() && frame->title() == caption) {
            found = frame;
            ++matches;
        }
    return matches == 1 ? found : nullptr;
}

// As for the mouse: a disabled or hidden control, or one inside the entry
// view that lies behind the other, cannot be reached.
bool PressDriver::reachable(const QWidget *control) const
{
    if (!control->isEnabled() || !control->isVisibleTo(&panel_))
        return false;
    const QString behind = QStringLiteral("Frame1(%1)").arg(panel_.EntryView());
    for (const QWidget *w = control; w && w != &panel_; w = w->parentWidget())
        if (w->objectName() == behind)
            return false;
    return true;
}

void PressDriver::run(std::function<void()> finished)
{
    finished_ = std::move(finished);
    position_ = 0;
    next();
}

void PressDriver::next()
{
    if (panel_.actions().busy()) {
        connect(&panel_.actions(), &ActionQueue::idle, this, &PressDriver::next, Qt::SingleShotConnection);
        return;
    }
    if (position_ >= presses_.size()) {
        if (finished_)
            finished_();
        return;
    }
    perform(presses_.at(position_++));
    // Continue from the event loop, so timers and repaints of the press run.
    QTimer::singleShot(0, this, &PressDriver::next);
}

void PressDriver::perform(const Press &press)
{
    QWidget *control = press.control;
    if (!control || !reachable(control))
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->click();
    else if (auto *frame = qobject_cast<EntryFrame *>(control))
        emit frame->doubleClicked();
    else if (auto *list = qobject_cast<DigitDrum *>(control))
        list->selectText(press.value);
    else if (auto *slider = qobject_cast<QScrollBar *>(control))
        slider->setValue(press.value.toInt());
}
