#include "extensions/KeyboardOperation.h"

#include "operation/ControlWidgets.h"
#include "operation/frmCtl.h"
#include "panel/Form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QScrollBar>

namespace {

// Keys a focused control of its own kind uses.
bool listKey(int key)
{
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Up || key == Qt::Key_Down
        || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

bool sliderKey(int key)
{
    // Up and Down are not among them, so they keep their actions while a slider has the focus.
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_PageUp || key == Qt::Key_PageDown
        || key == Qt::Key_Home || key == Qt::Key_End;
}

bool pressKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

KeyboardOperation::KeyboardOperation(
    frmCtl &ctl, Form1 &panel, std::function<void()> stopRequest, QObject *parent)
    : QObject(parent)
    , ctl_(ctl)
    , panel_(panel)
    , stopRequest_(std::move(stopRequest))
{
    qApp->installEventFilter(this);
}

void KeyboardOperation::setKeys(const QMap<QString, QStringList> &keys)
{
    // Emptied first, so that keys dropped from the settings stop working. A key listed under two
    // actions goes to the one later in the map's order, since insert replaces: under both "back"
    // and "next" it presses "next".
    actionOfKey_.clear();
    for (auto it = keys.begin(); it != keys.end(); ++it)
        for (const QString &key : it.value())
            actionOfKey_.insert(key, it.key());
    // The tool tips say which keys press each control; both リセット share
    // one action.
    for (const ext::KeyAction &action : ext::keyActions()) {
        // An action without keys gets an empty tip, which clears the one from earlier settings.
        const QString tip = keys.value(action.name).isEmpty()
            ? QString()
            : QStringLiteral("キー: ") + ext::keysText(keys.value(action.name));
        // controlFor would give only the button of the view in front, so both are looked up by
        // name here.
        if (action.name == QLatin1String("reset")) {
            for (const char *name : { "Command1(0)", "Command1(1)" })
                if (QWidget *button = ctl_.findChild<QWidget *>(QString::fromLatin1(name)))
                    button->setToolTip(tip);
        } else if (QWidget *control = controlFor(action.name)) {
            control->setToolTip(tip);
        }
    }
}

QString KeyboardOperation::actionFor(const QKeyEvent &event) const
{
    // The keypad's digits and Enter count as the main keys.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // The lookup compares text, so the settings must write keys in this portable form. Keypad 5
    // would read "Num+5" with its modifier left in; the other modifiers stay, which keeps R and
    // Ctrl+R apart.
    const QString key
        = QKeySequence(QKeyCombination(modifiers, Qt::Key(event.key()))).toString(QKeySequence::PortableText);
    return actionOfKey_.value(key);
}

QWidget *KeyboardOperation::controlFor(const QString &action) const
{
    // The control panel's own control of each action; the digits are keys
    // 0 to 9 of the keypad.
    static const QHash<QString, QString> controls {
        { "route", "CommandButton1(10)" },
        { "section", "CommandButton1(11)" },
        { "next", "Command2(1)" },
        { "back", "Command2(0)" },
        { "blank", "Check1" },
        { "lateNight", "Check2" },
        { "backlightOff", "Option4(0)" },
        { "backlightOn1", "Option4(1)" },
        { "backlightOn2", "Option4(2)" },
        { "tapeNext", "cmdTapeNext" },
        { "tapeBack", "cmdTapeBack" },
        { "tapeStop", "cmdTapeStop" },
    };
    QString name = controls.value(action);
    // "digit7" leaves "7" after its first five letters and so names CommandButton1(7).
    if (action.startsWith(QStringLiteral("digit")))
        name = QStringLiteral("CommandButton1(%1)").arg(action.mid(5));
    else if (action == QLatin1String("reset"))
        // The リセット of the view in front.
        name = ctl_.EntryView() == 1 ? QStringLiteral("Command1(0)") : QStringLiteral("Command1(1)");
    // An unknown action leaves the name null, and findChild would take that as a match for any
    // child widget.
    return name.isEmpty() ? nullptr : ctl_.findChild<QWidget *>(name);
}

bool KeyboardOperation::trigger(const QString &action)
{
    // Handled before the button checks, because it has no control here and also works while the
    // control panel is disabled.
    if (action == QLatin1String("stopRequest")) {
        if (stopRequest_)
            stopRequest_();
        return true;
    }
    auto *button = qobject_cast<QAbstractButton *>(controlFor(action));
    // The cast gives null for an unknown action as well as for a control that is no button. The
    // window's own flag is off while the options dialog is open, for example.
    if (!button || !ctl_.isEnabled() || !ctl_.reachable(button))
        return false;
    button->click();
    return true;
}

bool KeyboardOperation::ours(const QWidget *widget) const
{
    // A dialog is a window of its own even when one of the two is its parent, so its keys are left
    // alone.
    const QWidget *window = widget ? widget->window() : nullptr;
    return window == &ctl_ || window == &panel_;
}

bool KeyboardOperation::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched->isWidgetType() && ours(static_cast<QWidget *>(watched)) && tabbing_) {
            // A click ends operating by Tab, and the focused control's mark goes.
            tabbing_ = false;
            ctl_.setAttribute(Qt::WA_KeyboardFocusChange, false);
            ctl_.update();
        }
        return false;
    case QEvent::KeyPress:
        // A key the focused control passed on comes here again for each of
        // its parents; the rules go by the focused control, so it passes
        // there too.
        if (!watched->isWidgetType() || !ours(static_cast<QWidget *>(watched)))
            return false;
        return keyPressed(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

bool KeyboardOperation::keyPressed(QWidget *receiver, QKeyEvent *event)
{
    const int key = event->key();
    QWidget *window = receiver->window();
    // While the panel fills a screen, Esc only brings it back, from either window.
    if (key == Qt::Key_Escape && (window->isFullScreen() || panel_.inFullScreen())) {
        if (panel_.inFullScreen())
            panel_.leaveFullScreen();
        else
            window->showNormal();
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (window == &panel_) {
            // From the panel window Tab goes over to the control panel's controls.
            if (!ctl_.isEnabled() || !ctl_.focusNextControl(key == Qt::Key_Tab))
                return false;
            ctl_.setAttribute(Qt::WA_KeyboardFocusChange);
            ctl_.activateWindow();
            ctl_.raise();
            tabbing_ = true;
            return true;
        }
        tabbing_ = window == &ctl_;
        return false;
    }
    // The control panel's focused control, also while the window is not the
    // active one (a run without windows shows none).
    QWidget *focus = window == &ctl_ ? ctl_.focusWidget() : QApplication::focusWidget();
    const bool focusHere = focus && focus->window() == &ctl_;
    if (focusHere && qobject_cast<DigitDrum *>(focus) && listKey(key))
        return false;
    if (tabbing_ && focusHere) {
        if (qobject_cast<QScrollBar *>(focus) && sliderKey(key))
            return false;
        if (auto *button = qobject_cast<QAbstractButton *>(focus); button && pressKey(key)) {
            if (!event->isAutoRepeat() && ctl_.isEnabled() && ctl_.reachable(button))
                button->click();
            return true;
        }
    }
    const QString action = actionFor(*event);
    if (action.isEmpty())
        return false;
    // Holding a key down presses once, as a button held down does.
    if (!event->isAutoRepeat())
        trigger(action);
    return true;
}
