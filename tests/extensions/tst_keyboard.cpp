/*
 * Sends key events to the control panel window and the separate panel window and checks that they
 * act as clicks on the controls would. Most tests build their own ExtensionsRig, send keys through
 * key(), let the queued actions finish with settle(), and then compare the rig's JSON state,
 * sounds or control signals. Both windows work on the same state, so a test may mix them freely.
 * Tests that follow the keyboard focus must first make a window active, because
 * QApplication::focusWidget() reports only the active window's focus.
 */
#include "ExtensionsRig.h"
#include "app/AppStyle.h"
#include "extensions/KeyboardOperation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>

// The data tables hold Qt::Key values in a typed column, which needs the type to be known to the
// meta-object system. The macro has to stand outside any namespace and ahead of the first
// addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// Real key events, as the window system delivers them: to the focused
// control of the window, else to the window.
void key(QWidget &window, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A window remembers its focus child even while another window is active, so most tests can
    // send keys to either window without showing or activating it.
    QWidget *target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, k, modifiers);
}

// An empty press list clicks nothing, but press() still waits until the queued actions have run.
// The lamp test case shows this: curRow is 0 before the call and 2 after it. State changed by
// queued actions must not be read earlier.
bool settle(ControlPanelRig &rig)
{
    return rig.press({});
}

// Paints the widget off screen, so its look can be compared pixel by pixel with an earlier
// rendering of the same widget.
QImage rendered(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    widget->render(&image);
    return image;
}

// Shows the control panel and makes it the active window.
bool activate(ExtensionsRig &rig)
{
    rig.ctl->show();
    rig.ctl->activateWindow();
    // Callers must check this result: until the window is active, QApplication::focusWidget() does
    // not report its controls and the Tab tests would collect nothing.
    return QTest::qWaitForWindowActive(rig.ctl.get());
}

// The names of the controls Tab reaches, twice round the window.
QSet<QString> tabbedOnto(ExtensionsRig &rig)
{
    // Reaching a control twice adds nothing to a set, so the number of Tabs need not match the
    // number of controls.
    QSet<QString> reached;
    for (int i = 0; i < 80; ++i) {
        key(*rig.ctl, Qt::Key_Tab);
        if (QApplication::focusWidget())
            reached << QApplication::focusWidget()->objectName();
    }
    // A control without an object name would appear here as an empty string, so only named
    // controls can be looked up.
    return reached;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void keysOperateTheControlPanel_data()
    {
        // Each row starts from route 40, section 1, at curRow 0, as the test body sets it. An
        // expected "0" therefore means that the key changed nothing, unless the member starts at
        // another value.
        QTest::addColumn<Qt::Key>("k");
        QTest::addColumn<int>("modifiers");
        // Chooses the window that receives the key. The rows vary it to show that the bindings
        // work from both windows.
        QTest::addColumn<bool>("onPanelWindow");
        QTest::addColumn<QString>("what"); // a state member and its expected value
        QTest::addColumn<QString>("expected");
        QTest::newRow("Space: データ送り") << Qt::Key_Space << 0 << false << "curRow"
                                           << "1";
        QTest::newRow("Right: データ送り") << Qt::Key_Right << 0 << false << "curRow"
                                           << "1";
        QTest::newRow("Right on the panel window") << Qt::Key_Right << 0 << true << "curRow"
                                                   << "1";
        QTest::newRow("Left: データ戻し (at the first stop: nothing)")
            << Qt::Key_Left << 0 << false << "curRow"
            << "0";
        QTest::newRow("B: 表示消去") << Qt::Key_B << 0 << false << "blanked"
                                     << "true";
        QTest::newRow("N: 深夜料金") << Qt::Key_N << 0 << true << "lateNight"
                                     << "true";
        QTest::newRow("F1: OFF") << Qt::Key_F1 << 0 << false << "backlight"
                                 << "0";
        QTest::newRow("F2: ON1") << Qt::Key_F2 << 0 << false << "backlight"
                                 << "1";
        QTest::newRow("F3: ON2") << Qt::Key_F3 << 0 << true << "backlight"
                                 << "2";
        QTest::newRow("S then digits: the route display") << Qt::Key_S << 0 << false << "entry.route"
                                                          << "";
        // The section display holds "1" from the route setting, so an empty string shows that the
        // key cleared it.
        QTest::newRow("K: the section display cleared") << Qt::Key_K << 0 << false << "entry.section"
                                                        << "";
        // The digit is appended to the "1" left by the route setting: "1" and then 7 gives "17".
        QTest::newRow("a digit goes to the section") << Qt::Key_7 << 0 << false << "entry.section"
                                                     << "17";
        QTest::newRow("keypad digit too") << Qt::Key_7 << int(Qt::KeypadModifier) << true << "entry.section"
                                          << "17";
        QTest::newRow("unbound key does nothing") << Qt::Key_Q << 0 << false << "curRow"
                                                  << "0";
    }
    void keysOperateTheControlPanel()
    {
        QFETCH(Qt::Key, k);
        QFETCH(int, modifiers);
        QFETCH(bool, onPanelWindow);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        ExtensionsRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        // The two windows have different types, so one side is cast to QWidget & to give the
        // conditional expression a common type.
        key(onPanelWindow ? static_cast<QWidget &>(rig.panel) : *rig.ctl, k,
            Qt::KeyboardModifiers(modifiers));
        QVERIFY(settle(rig));
        const QJsonObject state = rig.state();
        // A dotted name is read one level down: "entry.section" becomes state["entry"]["section"],
        // while "curRow" is read directly. A name that does not exist gives an undefined value,
        // which ends up as "0" below, so check the spelling in rows that expect "0".
        const QJsonValue value = what.contains(u'.')
            ? state[what.section(u'.', 0, 0)].toObject()[what.section(u'.', 1)]
            : state[what];
        // Brings each kind of value to text so that one string column can serve all rows: true
        // becomes "true", a string stays as it is, and the number 1 becomes "1".
        const QString shown = value.isBool() ? (value.toBool() ? "true" : "false")
            : value.isString()               ? value.toString()
                                             : QString::number(value.toInt());
        QCOMPARE(shown, expected);
    }

    void leftStepsBack()
    {
        ExtensionsRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        key(*rig.ctl, Qt::Key_Right);
        key(*rig.ctl, Qt::Key_Right);
        // Right twice on the control panel goes from row 0 to 2, and Left on the other window goes
        // back to 1, which shows that both windows move the same position.
        key(rig.panel, Qt::Key_Left);
        QVERIFY(settle(rig));
        QCOMPARE(rig.state()["curRow"].toInt(), 1);
        QCOMPARE(rig.stopName(), QStringLiteral("二番町"));
    }

    void aRouteKeyedAndSet()
    {
        ExtensionsRig rig;
        // The order matters: S sends the digits 4 and 0 to the route display, and K sends the 1 to
        // the section display.
        for (Qt::Key k : { Qt::Key_S, Qt::Key_4, Qt::Key_0, Qt::Key_K, Qt::Key_1 })
            key(*rig.ctl, k);
        key(rig.panel, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(settle(rig));
        QCOMPARE(rig.state()["rowCount"].toInt(), 4);
        QCOMPARE(rig.cellText(1), QStringLiteral("205"));
        // The key sound of every key and the route setting's, as for clicks.
        rig.options.soundFiles[1] = QStringLiteral("key.wav");
        // The file name was put in after the route was set, so the last sound recorded with that
        // name must come from this key.
        key(*rig.ctl, Qt::Key_9);
        QVERIFY(settle(rig));
        QCOMPARE(rig.sounds.last().file, QStringLiteral("key.wav"));
    }

    void returnSetsTheRouteOfTheViewInFront()
    {
        ExtensionsRig rig;
        // Frame1(1) brings the digit lists to the front, and the route is then chosen there
        // instead of on the keypad. Return must take its values from this view.
        QVERIFY(rig.press({ "Frame1(1)", "List2(3)=4", "List2(4)=0", "List3(2)=1" }));
        key(*rig.ctl, Qt::Key_Return);
        QVERIFY(settle(rig));
        QCOMPARE(rig.state()["routeNo"].toString(), QStringLiteral("40"));
    }

    void keysDuringTheLampTestWaitTheirTurn()
    {
        ExtensionsRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        // Lengthened only after the first route setting, so that the next one stays busy long
        // enough for two more keys to arrive.
        rig.ctl->setLampTestMs(300);
        // A second route setting; the steps keyed during its lamp test run
        // after it, in order, as clicks do.
        key(*rig.ctl, Qt::Key_Return);
        QVERIFY(rig.ctl->actions().busy());
        key(*rig.ctl, Qt::Key_Right);
        key(*rig.ctl, Qt::Key_Space);
        // Neither step may have run yet. After settle() both have, taking curRow from 0 to 2.
        QCOMPARE(rig.state()["curRow"].toInt(), 0);
        QVERIFY(settle(rig));
        QCOMPARE(rig.state()["curRow"].toInt(), 2);
        QCOMPARE(rig.stopName(), QStringLiteral("三番町"));
    }

    void keysDoNothingWhereTheMouseCannot()
    {
        ExtensionsRig rig;
        key(*rig.ctl, Qt::Key_Right); // no route yet: データ送り disabled
        key(*rig.ctl, Qt::Key_B);
        QVERIFY(settle(rig));
        QCOMPARE(rig.state()["curRow"].toInt(), 0);
        QVERIFY(!rig.state()["blanked"].toBool());
        // The keypad lies behind the digit lists: its keys cannot be reached.
        QVERIFY(rig.press({ "Frame1(1)" }));
        key(*rig.ctl, Qt::Key_5);
        QVERIFY(settle(rig));
        // QString() compares equal to an empty string, so this checks that the 5 never reached the
        // section display.
        QCOMPARE(rig.state()["entry"].toObject()["section"].toString(), QString());
    }

    void tapeKeys()
    {
        ExtensionsRig rig;
        rig.ctl->setTapeGroupEnabled(true);
        rig.ctl->setTapeButtonsEnabled(true);
        const struct {
            Qt::Key key;
            const char *button;
        } cases[] = { { Qt::Key_F5, "cmdTapeNext" }, { Qt::Key_F6, "cmdTapeBack" },
            { Qt::Key_Escape, "cmdTapeStop" } };
        for (const auto &c : cases) {
            auto *button = rig.ctl->findChild<QAbstractButton *>(QString::fromLatin1(c.button));
            // A new spy for each case starts counting at zero and must exist before the key is
            // sent. The count of 1 also shows that press and release together make a single click.
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            key(*rig.ctl, c.key);
            QCOMPARE(clicked.count(), 1);
        }
    }

    // Escape has two uses, and leaving full screen comes first: the first press must not reach the
    // tape stop button, the second must click it.
    void escapeOnlyLeavesFullScreen()
    {
        ExtensionsRig rig;
        rig.ctl->setTapeGroupEnabled(true);
        rig.ctl->setTapeButtonsEnabled(true);
        auto *stop = rig.ctl->findChild<QAbstractButton *>(QStringLiteral("cmdTapeStop"));
        QSignalSpy clicked(stop, &QAbstractButton::clicked);
        rig.panel.showFullScreen();
        // The window system may change the window state with a delay, so the test polls here and
        // again after Escape.
        QTRY_VERIFY(rig.panel.isFullScreen());
        key(rig.panel, Qt::Key_Escape);
        QTRY_VERIFY(!rig.panel.isFullScreen());
        QCOMPARE(clicked.count(), 0);
        key(rig.panel, Qt::Key_Escape);
        QCOMPARE(clicked.count(), 1);
    }

    void stopRequestKey()
    {
        ExtensionsRig rig;
        key(rig.panel, Qt::Key_Z);
        // The stop request is part of the extension state, not of state(), and is expected at
        // once, without settle().
        QVERIFY(rig.extState()["stopRequest"].toBool());
        QCOMPARE(rig.chimes.size(), 1);
    }

    void changedKeys()
    {
        ExtensionsRig rig;
        // A new setting replaces all the default keys of the action, so Space no longer steps
        // forward and only Down does.
        rig.set("keys.next", "Down");
        rig.set("keys.stopRequest", "Shift+Z");
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        key(*rig.ctl, Qt::Key_Space);
        QVERIFY(settle(rig));
        QCOMPARE(rig.state()["curRow"].toInt(), 0);
        key(*rig.ctl, Qt::Key_Down);
        QVERIFY(settle(rig));
        QCOMPARE(rig.state()["curRow"].toInt(), 1);
        // Modifiers must match exactly: with Shift+Z set, Z alone makes no stop request.
        key(*rig.ctl, Qt::Key_Z);
        QVERIFY(!rig.extState()["stopRequest"].toBool());
        key(*rig.ctl, Qt::Key_Z, Qt::ShiftModifier);
        QVERIFY(rig.extState()["stopRequest"].toBool());
    }

    void holdingAKeyPressesOnce()
    {
        ExtensionsRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        // The last argument marks the event as auto-repeat, which QTest::keyClick cannot do, so
        // the event is built and sent by hand. A repeat must not step, so curRow stays 0.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(rig.ctl.get(), &repeat);
        QVERIFY(settle(rig));
        QCOMPARE(rig.state()["curRow"].toInt(), 0);
    }

    void tabMovesTheFocusAndSpacePressesIt()
    {
        ExtensionsRig rig;
        // データ送り is disabled until a route is set, and Tab skips disabled controls, so Command2(1)
        // would otherwise be missing from the names reached.
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        rig.ctl->show();
        rig.ctl->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rig.ctl.get()));
        // Once round the control panel: every operator control is reached.
        QSet<QString> reached;
        for (int i = 0; i < 80; ++i) {
            key(*rig.ctl, Qt::Key_Tab);
            if (QApplication::focusWidget())
                reached << QApplication::focusWidget()->objectName();
        }
        for (const char *name : { "CommandButton1(0)", "CommandButton1(10)", "Command1(1)", "Command2(0)",
                 "Command2(1)", "Check1", "HScroll1(0)", "HScroll1(1)", "Check2", "Option4(0)", "Command4" })
            QVERIFY2(reached.contains(QString::fromLatin1(name)), name);
        QWidget *target = rig.ctl->findChild<QWidget *>(QStringLiteral("CommandButton1(3)"));
        // The limit of 80 ends the search if the control cannot be reached, and the comparison
        // below then fails instead of the test hanging.
        for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i)
            key(*rig.ctl, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        // The focused key shows its focus.
        QImage image(target->size(), QImage::Format_ARGB32);
        target->render(&image);
        QImage unfocused(target->size(), QImage::Format_ARGB32);
        rig.ctl->findChild<QWidget *>(QStringLiteral("CommandButton1(2)"))->render(&unfocused);
        QVERIFY(image != unfocused);
        // Both keys must press the focused digit 3 rather than do their usual work: the section
        // goes from "1" to "13" to "133", and curRow stays 0.
        key(*rig.ctl, Qt::Key_Space);
        key(*rig.ctl, Qt::Key_Return);
        QVERIFY(settle(rig));
        QCOMPARE(rig.state()["entry"].toObject()["section"].toString(), QStringLiteral("133"));
        QCOMPARE(rig.state()["curRow"].toInt(), 0);
        // With a slider focused the arrow keys move it.
        auto *slider = rig.ctl->findChild<QScrollBar *>(QStringLiteral("HScroll1(0)"));
        for (int i = 0; i < 80 && QApplication::focusWidget() != slider; ++i)
            key(*rig.ctl, Qt::Key_Tab);
        slider->setValue(500);
        QVERIFY(settle(rig));
        // Read back rather than taken as 500, because setValue() keeps the value within the
        // slider's range.
        const int before = slider->value();
        key(*rig.ctl, Qt::Key_Right);
        QVERIFY(settle(rig));
        QVERIFY(slider->value() != before);
        QCOMPARE(rig.state()["curRow"].toInt(), 0);
        // A click ends it: Space is データ送り again.
        QTest::mouseClick(rig.ctl.get(), Qt::LeftButton, {}, QPoint(2, 2));
        key(*rig.ctl, Qt::Key_Space);
        QVERIFY(settle(rig));
        QCOMPARE(rig.state()["curRow"].toInt(), 1);
    }

    // Tab goes only where the mouse can: not into the preview area while the
    // window is narrow, not into the entry view that lies behind.
    void tabReachesWhatTheMouseCan_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("reached");
        QTest::addColumn<QStringList>("notReached");
        // Check4 must stay reachable while the window is narrow, since pressing it is what widens
        // the window in the next row.
        QTest::newRow("narrow") << QStringList {}
                                << QStringList { "Check4", "CommandButton1(5)", "Command1(1)" }
                                << QStringList { "Combo1", "List2(0)", "Command1(0)" };
        QTest::newRow("widened") << QStringList { "Check4" } << QStringList { "Check4", "Combo1" }
                                 << QStringList { "List2(0)" };
        QTest::newRow("digit lists in front")
            << QStringList { "Frame1(1)" } << QStringList { "List2(0)", "List3(2)", "Command1(0)" }
            << QStringList { "CommandButton1(5)", "Command1(1)", "Combo1" };
    }
    void tabReachesWhatTheMouseCan()
    {
        QFETCH(QStringList, presses);
        QFETCH(QStringList, reached);
        QFETCH(QStringList, notReached);
        ExtensionsRig rig;
        // Done for every row, including those where the lists must stay out of Tab's reach.
        rig.ctl->ensureDigitLists();
        QVERIFY(rig.press(presses));
        QVERIFY(activate(rig));
        const QSet<QString> onto = tabbedOnto(rig);
        for (const QString &name : reached)
            QVERIFY2(onto.contains(name), qPrintable(name));
        // A misspelt name would pass this loop unnoticed. Every name listed as not reached is also
        // expected as reached in another row, which catches that; keep this up when adding names.
        for (const QString &name : notReached)
            QVERIFY2(!onto.contains(name), qPrintable(name));
    }

    // A control shows that it has the focus only while the focus is moved
    // by keys: the first key, which takes the focus with the window, is
    // not marked; a slider reached by Tab is; a click ends the marking.
    void focusIsMarkedWhileTabbing()
    {
        // Set before the rig is built, and for the whole application, so it stays in force for the
        // tests that run after this one.
        QApplication::setStyle(makeAppStyle());
        ExtensionsRig rig;
        QVERIFY(activate(rig));
        auto *first = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QVERIFY(first);
        const QImage withFocus = rendered(first);
        // The picture must be the same with and without the focus, which shows that the focus
        // taken with the window is not marked.
        first->clearFocus();
        QCOMPARE(rendered(first), withFocus);

        auto *slider = rig.ctl->findChild<QScrollBar *>(QStringLiteral("HScroll1(0)"));
        // Taken before any Tab, as the reference for both later comparisons.
        const QImage unfocused = rendered(slider);
        for (int i = 0; i < 80 && QApplication::focusWidget() != slider; ++i)
            key(*rig.ctl, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), slider);
        QVERIFY(rendered(slider) != unfocused);
        QTest::mouseClick(rig.ctl.get(), Qt::LeftButton, {}, QPoint(2, 2));
        // The click leaves the focus on the slider and only the marking goes, so the picture
        // matches the reference again.
        QCOMPARE(QApplication::focusWidget(), slider);
        QCOMPARE(rendered(slider), unfocused);
    }

    // Tab on the panel window goes over to the control panel's controls.
    void tabFromThePanelWindow()
    {
        ExtensionsRig rig;
        rig.ctl->show();
        rig.panel.show();
        rig.panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.panel));
        key(rig.panel, Qt::Key_Tab);
        // Moving to another window can take a moment, with no focus widget in between, hence the
        // polling and the null check.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == rig.ctl.get());
        // A digit key: the next control after the one the window had.
        const QString name = QApplication::focusWidget()->objectName();
        QVERIFY2(name == QStringLiteral("CommandButton1(0)") || name == QStringLiteral("CommandButton1(1)"),
            qPrintable(name));
        // Space presses it, as after Tab on the control panel itself.
        key(*rig.ctl, Qt::Key_Space);
        QVERIFY(settle(rig));
        // "CommandButton1(" is 15 characters long, so the character at position 15 is the digit:
        // "0" for CommandButton1(0). No route was set, so the section display holds that digit
        // alone.
        QCOMPARE(rig.state()["entry"].toObject()["section"].toString(), name.mid(15, 1));
    }

    void tooltipsNameTheKeys()
    {
        ExtensionsRig rig;
        auto *next = rig.ctl->findChild<QWidget *>(QStringLiteral("Command2(1)"));
        QVERIFY(next->toolTip().contains(QStringLiteral("Space")));
        QVERIFY(next->toolTip().contains(QStringLiteral("Right")));
        rig.set("keys.next", "Down");
        // The exact comparison shows that the tooltip follows the setting at once and that the
        // former keys are gone from it.
        QCOMPARE(next->toolTip(), QStringLiteral("キー: Down"));
    }
};

// Supplies a main() that creates the QApplication the widgets need and runs the private slots in
// order. The moc file has to be included after it because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
