/*
 * Turns command-line tokens into presses and plays them one by one on the control panel and the
 * options dialog. prepare() resolves the tokens against the live widgets and fills the list; run()
 * rewinds to its start and enters next(), which waits for the panel's action queue, performs one
 * press and comes back through a program-clock timer. A token that names nothing usable is an
 * error in prepare(), while a control that cannot be reached when its turn comes is passed over
 * silently. After a failed prepare() the list still holds the presses before the bad token, so
 * run() must follow only a successful one.
 */
#include "app/PressDriver.h"

#include "core/clock/ProgramClock.h"
#include "operation/ControlWidgets.h"
#include "operation/frmCtl.h"
#include "options/OptionPage.h"
#include "options/frmOption.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

const QString kOptionPrefix = QStringLiteral("frmOption.");

// A press and release of one mouse button in the middle of `control`.
void mouseClick(QWidget *control, Qt::MouseButton button)
{
    const QPointF local = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

} // namespace

PressDriver::PressDriver(frmCtl &panel, OptionDialog optionDialog)
    : panel_(panel)
    , optionDialog_(std::move(optionDialog))
{
}

Result<void> PressDriver::prepare(const QStringList &tokens)
{
    presses_.clear();
    // The presses may name the digit lists.
    if (!tokens.isEmpty())
        panel_.ensureDigitLists();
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
    if (token.startsWith(QStringLiteral("key:"))) {
        // The name must give exactly one key combination: "Ctrl+A" gives one, while "A, B" gives
        // two and is refused.
        const QKeySequence sequence = QKeySequence::fromString(token.mid(4), QKeySequence::PortableText);
        if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
            return Failure { QStringLiteral("\"%1\" is not a key name").arg(token.mid(4)) };
        press.kind = Kind::Key;
        press.key = sequence[0];
        return press;
    }
    if (token.startsWith(QStringLiteral("wait:"))) {
        bool ok = false;
        press.waitMs = token.mid(5).toInt(&ok);
        if (!ok || press.waitMs < 0)
            return Failure { QStringLiteral("wait: needs milliseconds, not \"%1\"").arg(token.mid(5)) };
        // A pause keeps the default kind Click but has no control, so perform() returns at its
        // null test and only next() uses waitMs.
        return press;
    }
    QString name = token;
    const int eq = token.indexOf(u'=');
    // Only the first equals sign splits: "A=B=C" gives the name "A" and the value "B=C". One at
    // index 0 does not split, so "=5" stays a name.
    if (eq > 0) {
        name = token.left(eq);
        press.value = token.mid(eq + 1);
        press.hasValue = true;
    }
    press.name = name;
    if (name.startsWith(kOptionPrefix))
        return resolveOption(name.mid(kOptionPrefix.size()), press);
    for (const char *button : { ":right", ":left" })
        if (name.endsWith(QLatin1String(button)) && !press.hasValue) {
            // "Text1:right" has 11 characters, less the suffix's 6 leaves "Text1". A widget of
            // whatever class is accepted here, since a mouse event can be sent to each of them.
            const QString base = name.left(name.size() - int(qstrlen(button)));
            press.control = panel_.findChild<QWidget *>(base);
            if (!press.control)
                return Failure {
                    QStringLiteral("no control of the control panel is named \"%1\"").arg(base)
                };
            press.kind = Kind::Mouse;
            press.rightButton = QLatin1String(button) == QLatin1String(":right");
            return press;
        }
    // Actions are looked up before widgets, so an action wins over a widget of the same name
    // unless the token carries a value.
    if (auto *action = panel_.findChild<QAction *>(name); action && !press.hasValue) {
        press.kind = Kind::MenuItem;
        press.action = action;
        return press;
    }
    QWidget *control = panel_.findChild<QWidget *>(name);
    // This caption is tied to one control by name, and comes before the caption search, which
    // would refuse it if two controls showed it.
    if (!control && name == QStringLiteral("リセット"))
        control = panel_.findChild<QWidget *>(QStringLiteral("Command1(1)"));
    if (!control)
        control = findByCaption(name);
    if (!control)
        return Failure { QStringLiteral("no control of the control panel is named \"%1\"").arg(name) };
    const bool takesValue = qobject_cast<DigitDrum *>(control) || qobject_cast<QScrollBar *>(control)
        || qobject_cast<QComboBox *>(control);
    if (takesValue != press.hasValue)
        return Failure { takesValue ? QStringLiteral("%1 needs a value: %1=VALUE").arg(name)
                                    : QStringLiteral("%1 takes no value").arg(name) };
    if (auto *list = qobject_cast<DigitDrum *>(control);
        list && list->findItems(press.value, Qt::MatchExactly).isEmpty())
        return Failure { QStringLiteral("%1 has no item \"%2\"").arg(name, press.value) };
    // Only the form of the number is checked here; its range is dealt with in perform(), when the
    // control has its contents of that moment.
    if (qobject_cast<QScrollBar *>(control) || qobject_cast<QComboBox *>(control)) {
        bool ok = false;
        press.value.toInt(&ok);
        if (!ok)
            return Failure { QStringLiteral("%1: \"%2\" is not a number").arg(name, press.value) };
    }
    if (!qobject_cast<QAbstractButton *>(control) && !qobject_cast<QGroupBox *>(control) && !takesValue)
        return Failure { QStringLiteral("%1 cannot be pressed").arg(name) };
    press.control = control;
    press.kind = takesValue ? Kind::Value : Kind::Click;
    return press;
}

Result<PressDriver::Press> PressDriver::resolveOption(const QString &name, Press press) const
{
    QWidget *control = optionDialog_ ? optionDialog_().findChild<QWidget *>(name) : nullptr;
    if (!control)
        return Failure { QStringLiteral("no control of the options dialog is named \"%1\"").arg(name) };
    // A control that is no button needs a value, but the value itself is not checked here: it
    // reaches the dialog's setValue() as text.
    if (!press.hasValue && !qobject_cast<QAbstractButton *>(control))
        return Failure {
            QStringLiteral("frmOption.%1 cannot be pressed; give it a value: frmOption.%1=VALUE").arg(name)
        };
    press.name = name;
    press.control = control;
    press.inOptions = true;
    press.kind = press.hasValue ? Kind::Value : Kind::Click;
    return press;
}

// The dialog itself is hidden, and so are its pages but the chosen one: a
// control counts as the mouse's when it is enabled and not hidden within its page.
bool PressDriver::reachableOption(const QWidget *control) const
{
    if (!control->isEnabled())
        return false;
    // The climb stops at the page or the window without testing it. isHidden() tells only of a
    // widget hidden itself, where isVisible() would be false throughout a dialog that is not
    // shown.
    for (const QWidget *w = control; w && !qobject_cast<const OptionPage *>(w) && !w->isWindow();
         w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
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
    // A caption shared by two controls gives nullptr, which resolve() reports as an unknown name
    // instead of pressing one of them at random.
    return matches == 1 ? found : nullptr;
}

void PressDriver::run(std::function<void()> finished)
{
    finished_ = std::move(finished);
    position_ = 0;
    next();
}

void PressDriver::next()
{
    // The position has not moved yet, so the idle signal leads back to the same press. As this
    // test comes before the end test, `finished_` also waits for the last press's actions.
    if (panel_.actions().busy()) {
        connect(&panel_.actions(), &ActionQueue::idle, this, &PressDriver::next, Qt::SingleShotConnection);
        return;
    }
    if (position_ >= presses_.size()) {
        if (finished_)
            finished_();
        return;
    }
    // `press` refers into the list and is read again after perform() for its wait, so the list
    // must not change while a press runs.
    const Press &press = presses_.at(position_++);
    perform(press);
    // Continue from the event loop, so timers and repaints of the press run.
    ProgramClock::singleShot(press.waitMs, this, [this]() { next(); });
}

void PressDriver::perform(const Press &press)
{
    if (press.kind == Kind::Key)
        return sendKey(press.key);
    if (press.kind == Kind::MenuItem) {
        // Only an open menu offers its items.
        auto *menu = press.action ? qobject_cast<QMenu *>(press.action->parent()) : nullptr;
        // An item of a closed menu is skipped. trigger() does not close an open popup by itself,
        // so the menu is closed as a mouse click would leave it.
        if (menu && menu->isVisible() && press.action->isEnabled()) {
            press.action->trigger();
            menu->close();
        }
        return;
    }
    QWidget *control = press.control;
    // Null for a pause, and also for a control destroyed since prepare(), which the QPointer has
    // cleared.
    if (!control)
        return;
    if (press.inOptions) {
        if (!reachableOption(control))
            return;
        frmOption &dialog = optionDialog_();
        if (press.kind == Kind::Value)
            dialog.setValue(press.name, QVariant(press.value));
        else
            dialog.press(press.name);
        return;
    }
    // Tested now and not in prepare(), because earlier presses can change what is within reach.
    if (!panel_.reachable(control))
        return;
    if (press.kind == Kind::Mouse) {
        mouseClick(control, press.rightButton ? Qt::RightButton : Qt::LeftButton);
        return;
    }
    // The slider holds the number within its own range. A combo box ignores an index past its end
    // and takes a negative one as no selection: with 5 entries, 5 does nothing and -3 sets -1.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->click();
    else if (auto *frame = qobject_cast<EntryFrame *>(control))
        emit frame->doubleClicked();
    else if (auto *list = qobject_cast<DigitDrum *>(control))
        list->selectText(press.value);
    else if (auto *slider = qobject_cast<QScrollBar *>(control))
        slider->setValue(press.value.toInt());
    else if (auto *list = qobject_cast<QComboBox *>(control); list && press.value.toInt() < list->count())
        list->setCurrentIndex(qMax(-1, press.value.toInt()));
}

// To the focused control of the window that has the focus, as the window
// system delivers a key; to the control panel when no window has it (a
// headless run shows none).
void PressDriver::sendKey(QKeyCombination key)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = panel_.focusWidget() ? panel_.focusWidget() : &panel_;
    // Handling the key press may destroy the receiver; the QPointer then turns null and the
    // release is not sent.
    QPointer<QWidget> receiver = target;
    // Only a one-character name becomes the event's text: the 7 key gives "7", while Return gives
    // "return", which is dropped below. A modifier other than Shift leaves the text empty.
    const QString text = key.keyboardModifiers() & ~Qt::ShiftModifier
        ? QString()
        : QKeySequence(key.key()).toString().toLower();
    QKeyEvent press(
        QEvent::KeyPress, key.key(), key.keyboardModifiers(), text.size() == 1 ? text : QString());
    QCoreApplication::sendEvent(receiver, &press);
    if (receiver) {
        QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), press.text());
        QCoreApplication::sendEvent(receiver, &release);
    }
}
