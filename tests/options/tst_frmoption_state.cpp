/*
 * Drives the options dialog by control name through a fixture and checks both directions of its
 * binding: a set or press must reach the model at once, and syncFromModel must put model values on
 * the controls. The tests also check which frames and lists become enabled or shown as a result,
 * and which values survive when their controls are disabled or hidden. Each test function, and
 * each row of a data-driven one, gets a new fixture from init and so starts at the model's
 * defaults. Controls that start out disabled or hidden have to be opened first by pressing the
 * check box or option button that governs them.
 */
#include "OptionsFixture.h"
#include "options/ColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// The options dialog's controls, the model they edit and the controls that
// follow check boxes and option buttons.
class TestFrmOptionState : public QObject {
    Q_OBJECT
    std::unique_ptr<OptionsFixture> f;

    // QWidget::isEnabled gives the effective state, so a control inside a disabled frame counts as
    // disabled even when its own flag was not touched.
    bool enabled(const QString &name) const { return f->control(name)->isEnabled(); }
    // isHidden is used rather than isVisible because isVisible is false for every child of a
    // window that is not on screen. isHidden tells whether the control itself was hidden, so it
    // does not notice a hidden parent frame.
    bool shown(const QString &name) const { return !f->control(name)->isHidden(); }

private slots:
    // Qt Test calls this before every test function and every data row, so a row can rely on the
    // defaults and no state leaks from one to the next.
    void init()
    {
        // Headless mode is switched on before the fixture is built, so the dialog is already
        // constructed under it.
        interaction::setHeadless(true);
        f = std::make_unique<OptionsFixture>();
    }
    // Also runs after a failed check, since QVERIFY and QCOMPARE merely return from the test
    // function. The dialog and its model are gone before the next init.
    void cleanup() { f.reset(); }

    // Pins the starting point the other tests rely on: followers of a box that is off are
    // disabled, and the frames behind Option3(1) and chkUseSeiriPrev are both hidden and disabled.
    void startsWithTheModelDefaults()
    {
        QVERIFY(f->control<QCheckBox>("Check1")->isChecked());
        QVERIFY(enabled("Frame3"));
        QCOMPARE(f->control<ColorButton>("Command5(0)")->color(), OleColor(0xFFFFFF));
        QCOMPARE(f->control<ColorButton>("Command5(1)")->color(), OleColor(0xC0FFC0));
        QCOMPARE(f->control<ColorButton>("Command5(2)")->color(), OleColor(0x80C0FF));
        // An index of -1 is a combo box with no selection, as distinct from Combo2 below, which
        // starts on its first entry.
        QCOMPARE(f->control<QComboBox>("Combo3")->currentIndex(), -1);
        QCOMPARE(f->control<QComboBox>("Combo2")->currentIndex(), 0);
        QVERIFY(f->control<QRadioButton>("Option3(0)")->isChecked());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!shown(QString("Frame6(%1)").arg(i)));
            QVERIFY(!enabled(QString("Frame6(%1)").arg(i)));
        }
        for (int i = 0; i < 5; ++i)
            QVERIFY(!enabled(QString("Combo4(%1)").arg(i)));
        QVERIFY(!enabled("Check3(4)"));
        QVERIFY(!shown("Frame10") && !enabled("Frame10"));
        QVERIFY(!shown("Frame7") && !enabled("Frame7"));
        QCOMPARE(f->control<QLabel>("Label10")->text(), QDate::currentDate().toString("yyyy/MM/dd"));
    }

    // Each row moves one control away from its default and names the controls that must change
    // with it. The defaults checked in startsWithTheModelDefaults are the opposite of every row's
    // expected state, so no row can pass without a real change.
    void dependentControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("followers");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("alsoShown"); // the followers are hidden while off
        // The one row that switches something off, because Check1 is the box that starts checked.
        QTest::newRow("Check1 off") << "Check1" << QVariant(0) << QStringList { "Frame3" } << false << false;
        QTest::newRow("Check3(0) on")
            << "Check3(0)" << QVariant(1) << QStringList { "Combo4(0)", "Check3(4)" } << true << false;
        QTest::newRow("Check3(1) on")
            << "Check3(1)" << QVariant(1) << QStringList { "Combo4(1)" } << true << false;
        QTest::newRow("Check3(2) on")
            << "Check3(2)" << QVariant(1) << QStringList { "Combo4(2)" } << true << false;
        // Box and list numbers do not pair up one to one here: Check3(3) governs both Combo4(3)
        // and Combo4(4), while Check3(4) is itself a follower of Check3(0).
        QTest::newRow("Check3(3) on")
            << "Check3(3)" << QVariant(1) << QStringList { "Combo4(3)", "Combo4(4)" } << true << false;
        QTest::newRow("Option3(1)") << "Option3(1)" << QVariant(true)
                                    << QStringList { "Frame6(0)", "Frame6(1)", "Frame6(2)" } << true << true;
        QTest::newRow("chkUseSeiriPrev on")
            << "chkUseSeiriPrev" << QVariant(1) << QStringList { "Frame10", "Frame7" } << true << true;
    }
    // The followers are checked straight after the set, so the consequences must be applied within
    // that call. Visibility is compared just for the rows that ask for it; for the others the
    // enabled state is the whole rule.
    void dependentControls()
    {
        QFETCH(QString, control);
        QFETCH(QVariant, value);
        QFETCH(QStringList, followers);
        QFETCH(bool, on);
        QFETCH(bool, alsoShown);
        QVERIFY(f->set(control, value));
        for (const QString &name : followers) {
            QCOMPARE(enabled(name), on);
            if (alsoShown)
                QCOMPARE(shown(name), on);
        }
    }

    // Repeats the dependency checks through press instead of set, and in both directions. Pressing
    // a check box toggles it, so the second press of Check3(3) returns it to off and must disable
    // both lists again.
    void clickedControlsHaveTheSameConsequences()
    {
        QVERIFY(f->press("Check3(3)"));
        QVERIFY(enabled("Combo4(3)") && enabled("Combo4(4)"));
        QVERIFY(f->press("Check3(3)"));
        QVERIFY(!enabled("Combo4(3)") && !enabled("Combo4(4)"));
        QVERIFY(f->press("Option3(1)"));
        QVERIFY(shown("Frame6(1)") && enabled("Frame6(1)"));
        QVERIFY(f->press("Option3(0)"));
        QVERIFY(!shown("Frame6(1)") && !enabled("Frame6(1)"));
        QVERIFY(f->press("Check1"));
        QVERIFY(!enabled("Frame3"));
        QVERIFY(enabled("Check1")); // it sits on the frame, not in it
    }

    // Check3(4) is disabled until Check3(0) is on, so the order of the two sets matters. Turning
    // Check3(4) on must not enable Combo4(1), which belongs to Check3(1).
    void countingFromZeroEnablesNothing()
    {
        QVERIFY(f->set("Check3(0)", 1));
        QVERIFY(f->set("Check3(4)", 1));
        QVERIFY(enabled("Combo4(0)"));
        QVERIFY(!enabled("Combo4(1)"));
    }

    // Switching Check3(0) off disables its two followers but must not reset them. Combo4(0) keeps
    // index 4 and Check3(4) stays checked, in the controls and in the model alike, so switching
    // the box on again would bring back the earlier choices.
    void disablingKeepsValues()
    {
        QVERIFY(f->set("Check3(0)", 1));
        QVERIFY(f->set("Combo4(0)", 4));
        QVERIFY(f->set("Check3(4)", 1));
        QVERIFY(f->set("Check3(0)", 0));
        QVERIFY(!enabled("Combo4(0)"));
        QVERIFY(!enabled("Check3(4)"));
        QCOMPARE(f->control<QComboBox>("Combo4(0)")->currentIndex(), 4);
        QVERIFY(f->control<QCheckBox>("Check3(4)")->isChecked());
        QCOMPARE(f->model.infoDigitLists[0], 4);
        QCOMPARE(f->model.infoDigitChecks[4], 1);
        // Like the operator, a script cannot reach a disabled control.
        QVERIFY(!f->set("Combo4(0)", 7));
        QVERIFY(!f->press("Check3(4)"));
        QCOMPARE(f->model.infoDigitLists[0], 4);
    }

    // Going back to Option3(0) hides the picture frames but keeps what was chosen in them. The
    // model therefore holds two separate facts: userPanel(1) stays true for the middle picture,
    // while individualPanels() is false because the choice as a whole is not in force.
    void hiddenPictureChoicesKeepTheirValues()
    {
        QVERIFY(f->press("Option3(1)"));
        QVERIFY(f->press("Option3(2)"));
        QVERIFY(f->set("txtSelectPanel(1)", "/p/on1.bmp"));
        QVERIFY(f->press("Option3(0)"));
        QCOMPARE(f->control<QLineEdit>("txtSelectPanel(1)")->text(), QStringLiteral("/p/on1.bmp"));
        QVERIFY(f->control<QRadioButton>("Option3(2)")->isChecked());
        QCOMPARE(f->model.panelFiles[1], QStringLiteral("/p/on1.bmp"));
        QVERIFY(f->model.userPanel(1));
        QVERIFY(!f->model.individualPanels());
    }

    // The Option3 buttons share a name but form four exclusive groups: 0 and 1, then 7 and 6, 3
    // and 2, 4 and 5, one pair per picture. Pressing 6 and 5 changes the first and third pictures
    // and leaves the middle one on its default, Option3(3), so userPanel gives true, false, true.
    void pictureFramesAreGroupsOfTheirOwn()
    {
        QVERIFY(f->press("Option3(1)"));
        QVERIFY(f->press("Option3(6)"));
        QVERIFY(f->press("Option3(5)"));
        QVERIFY(f->control<QRadioButton>("Option3(1)")->isChecked());
        QVERIFY(f->control<QRadioButton>("Option3(6)")->isChecked());
        QVERIFY(f->control<QRadioButton>("Option3(5)")->isChecked());
        QVERIFY(f->control<QRadioButton>("Option3(3)")->isChecked());
        QVERIFY(!f->control<QRadioButton>("Option3(7)")->isChecked());
        QVERIFY(f->model.userPanel(0) && !f->model.userPanel(1) && f->model.userPanel(2));
    }

    // Lists the buttons that exclude one another. Numbers in a name are no guide to membership:
    // Option2(0) and Option2(1) are one group, Option2(2) and Option2(3) another.
    void optionGroups_data()
    {
        QTest::addColumn<QStringList>("before"); // pressed first, to reach the group
        QTest::addColumn<QStringList>("group");
        const QStringList none;
        QTest::newRow("pages") << none
                               << QStringList { "Option1(0)", "Option1(1)", "Option1(2)", "Option1(3)",
                                      "Option1(4)", "Option1(5)" };
        QTest::newRow("panel pictures") << none << QStringList { "Option3(0)", "Option3(1)" };
        QTest::newRow("OFF picture") << QStringList { "Option3(1)" }
                                     << QStringList { "Option3(7)", "Option3(6)" };
        QTest::newRow("ON1 picture") << QStringList { "Option3(1)" }
                                     << QStringList { "Option3(3)", "Option3(2)" };
        QTest::newRow("ON2 picture") << QStringList { "Option3(1)" }
                                     << QStringList { "Option3(4)", "Option3(5)" };
        QTest::newRow("sound groups") << none << QStringList { "Option5(1)", "Option5(0)" };
        QTest::newRow("stepping playback") << none << QStringList { "Option6(0)", "Option6(1)" };
        QTest::newRow("stepping sound") << none << QStringList { "Option2(0)", "Option2(1)" };
        QTest::newRow("pre-announcement playback") << none << QStringList { "Option7(0)", "Option7(1)" };
        QTest::newRow("pre-announcement sound") << none << QStringList { "Option2(2)", "Option2(3)" };
        QTest::newRow("ticket date") << QStringList { "chkUseSeiriPrev" }
                                     << QStringList { "Option4(0)", "Option4(1)", "Option4(2)" };
    }
    void optionGroups()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, group);
        for (const QString &name : before)
            QVERIFY(f->press(name));
        // Takes a fresh snapshot of the whole dialog at each call, keyed by object name.
        // findChildren searches all levels, so buttons inside frames are included; check boxes are
        // left out because they are checkable but not exclusive.
        const auto optionButtons = [this] {
            QMap<QString, bool> states;
            for (QAbstractButton *b : f->dialog->findChildren<QAbstractButton *>())
                if (b->isCheckable() && !qobject_cast<QCheckBox *>(b))
                    states[b->objectName()] = b->isChecked();
            return states;
        };
        // The expected state is the snapshot from before the press with just this group's entries
        // overwritten. Comparing full maps thus proves two things at once: one button of the group
        // is on, and no button of another group moved. For the group Option2(0), Option2(1),
        // pressing the second must leave Option2(2) and Option2(3) as they were.
        for (const QString &chosen : group) {
            QMap<QString, bool> expected = optionButtons();
            for (const QString &member : group)
                expected[member] = member == chosen;
            QVERIFY(f->press(chosen));
            QCOMPARE(optionButtons(), expected);
        }
    }

    // Each row names the control to operate and the JSON entry to look at. These can differ: a row
    // may press one button of a group and check that the entry of its counterpart turns false.
    void controlsWriteTheModel_data()
    {
        QTest::addColumn<QStringList>("before"); // pressed first, to reach the control
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("json");
        const QStringList none;
        QTest::newRow("Text2(0)") << none << "Text2(0)" << QVariant("/data/fares") << "Text2(0)"
                                  << QJsonValue("/data/fares");
        QTest::newRow("Text2(1)") << none << "Text2(1)" << QVariant("/data/tp") << "Text2(1)"
                                  << QJsonValue("/data/tp");
        QTest::newRow("Check1") << none << "Check1" << QVariant(0) << "Check1" << QJsonValue(0);
        // Colours go in with red in the lowest byte and come out red first. 0x563412 has the bytes
        // 12, 34, 56 from the lowest up, which gives #123456; the uneven value would expose
        // swapped channels, which a grey could not.
        QTest::newRow("Command5(1)") << none << "Command5(1)" << QVariant(0x563412u) << "Command5(1)"
                                     << QJsonValue("#123456");
        QTest::newRow("Combo2") << none << "Combo2" << QVariant(7) << "Combo2" << QJsonValue(7);
        QTest::newRow("Check2") << none << "Check2" << QVariant(1) << "Check2" << QJsonValue(1);
        // Pressing Option3(1) is seen through Option3(0), which starts true and must become false.
        QTest::newRow("Option3(1)") << none << "Option3(1)" << QVariant(true) << "Option3(0)"
                                    << QJsonValue(false);
        QTest::newRow("Option3(6)") << QStringList { "Option3(1)" } << "Option3(6)" << QVariant(true)
                                    << "Option3(7)" << QJsonValue(false);
        QTest::newRow("Option3(5)") << QStringList { "Option3(1)" } << "Option3(5)" << QVariant(true)
                                    << "Option3(5)" << QJsonValue(true);
        QTest::newRow("txtSelectPanel(2)")
            << QStringList { "Option3(1)" } << "txtSelectPanel(2)" << QVariant("/p/on2.jpg")
            << "txtSelectPanel(2)" << QJsonValue("/p/on2.jpg");
        QTest::newRow("Command8(2)") << none << "Command8(2)" << QVariant(0x0000FFu) << "Command8(2)"
                                     << QJsonValue("#ff0000");
        QTest::newRow("Check3(2)") << none << "Check3(2)" << QVariant(1) << "Check3(2)" << QJsonValue(1);
        // Combo4(4) is disabled until Check3(3) is on, so without the press beforehand the set
        // would be refused.
        QTest::newRow("Combo4(4)") << QStringList { "Check3(3)" } << "Combo4(4)" << QVariant(149)
                                   << "Combo4(4)" << QJsonValue(149);
        QTest::newRow("Command9(0)") << none << "Command9(0)" << QVariant(0x000080u) << "Command9(0)"
                                     << QJsonValue("#800000");
        QTest::newRow("Combo3") << none << "Combo3" << QVariant(2) << "Combo3" << QJsonValue(2);
        QTest::newRow("Check4") << none << "Check4" << QVariant(1) << "Check4" << QJsonValue(1);
        QTest::newRow("txtSelectSound(10)") << none << "txtSelectSound(10)" << QVariant("/s/3.mid")
                                            << "txtSelectSound(10)" << QJsonValue("/s/3.mid");
        QTest::newRow("txtSelectSound(4)") << none << "txtSelectSound(4)" << QVariant("/s/f1.wav")
                                           << "txtSelectSound(4)" << QJsonValue("/s/f1.wav");
        QTest::newRow("Option6(0)") << none << "Option6(0)" << QVariant(true) << "Option6(1)"
                                    << QJsonValue(false);
        QTest::newRow("Option2(1)") << none << "Option2(1)" << QVariant(true) << "Option2(0)"
                                    << QJsonValue(false);
        QTest::newRow("Option7(1)") << none << "Option7(1)" << QVariant(true) << "Option7(0)"
                                    << QJsonValue(false);
        QTest::newRow("Option2(3)") << none << "Option2(3)" << QVariant(true) << "Option2(3)"
                                    << QJsonValue(true);
        QTest::newRow("Combo1") << none << "Combo1" << QVariant(2) << "Combo1" << QJsonValue(2);
        QTest::newRow("chkUseSeiriPrev")
            << none << "chkUseSeiriPrev" << QVariant(1) << "chkUseSeiriPrev" << QJsonValue(1);
        QTest::newRow("txtSeiriPlgDir") << QStringList { "chkUseSeiriPrev" } << "txtSeiriPlgDir"
                                        << QVariant("/p/t.4SP") << "txtSeiriPlgDir" << QJsonValue("/p/t.4SP");
        QTest::newRow("Option4(2)") << QStringList { "chkUseSeiriPrev" } << "Option4(2)" << QVariant(true)
                                    << "Option4(0)" << QJsonValue(false);
    }
    void controlsWriteTheModel()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, control);
        QFETCH(QVariant, value);
        QFETCH(QString, key);
        QFETCH(QJsonValue, json);
        for (const QString &name : before)
            QVERIFY(f->press(name));
        // Guards the row itself: the entry must differ from the expected value beforehand,
        // otherwise the last comparison would pass even if the control wrote nothing. For Check1
        // the entry starts at 1 and the row expects 0.
        QVERIFY(f->model.toJson().value(key) != json);
        QVERIFY(f->set(control, value));
        // Nothing confirms the dialog in between, so the control must have written to the model as
        // part of the set.
        QCOMPARE(f->model.toJson().value(key), json);
    }

    // Groups the settings left with nothing selected show no selection, and
    // showing them changes nothing; a click selects as always.
    void groupsWithNothingSelected()
    {
        // A reference to the fixture's own model, not a copy, so the assignments below are what
        // syncFromModel reads and the later comparisons see what the dialog wrote back.
        OptionsModel &m = f->model;
        m.panelAssignment = m.stepSoundChoice = m.preSoundChoice = OptionsModel::kNoneSelected;
        m.stepSoundPlayback = m.preSoundPlayback = m.ticketDateMode = OptionsModel::kNoneSelected;
        m.panelPicture = { -1, -1, -1 };
        f->dialog->syncFromModel();
        // Several of these buttons start selected, so the sync has to clear them. In Qt,
        // setChecked(false) does not uncheck the selected button of an exclusive group, so code
        // that clears one must get round that rule. The name passed to QVERIFY2 tells which button
        // failed.
        for (const char *name : { "Option3(0)", "Option3(1)", "Option3(7)", "Option3(6)", "Option3(3)",
                 "Option3(2)", "Option3(4)", "Option3(5)", "Option2(0)", "Option2(1)", "Option2(2)",
                 "Option2(3)", "Option6(0)", "Option6(1)", "Option7(0)", "Option7(1)", "Option4(0)",
                 "Option4(1)", "Option4(2)" })
            QVERIFY2(!f->control<QRadioButton>(name)->isChecked(), name);
        // Option3(0) is not selected: the picture frames are up.
        QVERIFY(shown("Frame6(0)") && enabled("Frame6(1)"));
        // Clearing buttons can fire their change handlers. The -1 values must still be there,
        // which shows that the sync did not write a selection back into the model.
        QCOMPARE(m.panelAssignment, -1);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping and would split the macro's arguments at the commas inside them.
        QCOMPARE(m.panelPicture, (std::array<int, 3> { -1, -1, -1 }));
        QCOMPARE(m.stepSoundChoice, -1);
        QCOMPARE(m.stepSoundPlayback, -1);
        QCOMPARE(m.ticketDateMode, -1);

        // Starting from no selection, the first click must store 1 and the next one 0, and the
        // group must be exclusive again after having been cleared.
        QVERIFY(f->press("Option2(1)"));
        QCOMPARE(m.stepSoundChoice, 1);
        QVERIFY(f->press("Option2(0)"));
        QCOMPARE(m.stepSoundChoice, 0);
        QVERIFY(!f->control<QRadioButton>("Option2(1)")->isChecked());
    }

    // Fills the model with values that mostly differ from the defaults, then syncs once. The
    // followers must come out right as well, although no control was clicked.
    void syncSetsControlsWithTheirConsequences()
    {
        OptionsModel &m = f->model;
        m.fareFolder = "/f";
        m.showTicketNumbers = 0;
        m.numberingStyle = 5;
        m.panelAssignment = 1;
        // One entry per picture, where 0 selects the default button and 1 the other. The middle
        // entry is 1, so Option3(2) must be checked, while the first picture stays on Option3(7).
        m.panelPicture = { 0, 1, 0 };
        m.panelFiles = { "/a.bmp", "/b.gif", "/c.jpg" };
        m.cellLitColor = 0x0000FF;
        // The entry at index 3 is on, which must enable Combo4(3) and Combo4(4), the lists given
        // 23 and 149 on the next line.
        m.infoDigitChecks = { 0, 0, 0, 1, 0 };
        m.infoDigitLists = { 0, 0, 0, 23, 149 };
        m.chimeiFontOption = 4;
        m.chimeiBold = 1;
        m.soundFiles[9] = "/s/2.wav";
        m.stepSoundChoice = 1;
        m.preSoundPlayback = 1;
        m.useTicketPreview = 1;
        // With mode 2 Label10 must show fixedDate, where the defaults show today's date.
        m.ticketDateMode = 2;
        m.fixedDate = "2009/02/08";
        f->dialog->syncFromModel();

        QCOMPARE(f->control<QLineEdit>("Text2(0)")->text(), QStringLiteral("/f"));
        QVERIFY(!f->control<QCheckBox>("Check1")->isChecked());
        QVERIFY(!enabled("Frame3"));
        QCOMPARE(f->control<QComboBox>("Combo2")->currentIndex(), 5);
        QVERIFY(f->control<QRadioButton>("Option3(1)")->isChecked());
        QVERIFY(shown("Frame6(0)") && enabled("Frame6(2)"));
        QVERIFY(f->control<QRadioButton>("Option3(2)")->isChecked());
        QVERIFY(f->control<QRadioButton>("Option3(7)")->isChecked());
        QCOMPARE(f->control<QLineEdit>("txtSelectPanel(2)")->text(), QStringLiteral("/c.jpg"));
        QCOMPARE(f->control<ColorButton>("Command8(2)")->color(), OleColor(0x0000FF));
        QVERIFY(enabled("Combo4(3)") && enabled("Combo4(4)"));
        QCOMPARE(f->control<QComboBox>("Combo4(4)")->currentIndex(), 149);
        QCOMPARE(f->control<QComboBox>("Combo3")->currentIndex(), 4);
        QVERIFY(f->control<QCheckBox>("Check4")->isChecked());
        QCOMPARE(f->control<QLineEdit>("txtSelectSound(9)")->text(), QStringLiteral("/s/2.wav"));
        QVERIFY(f->control<QRadioButton>("Option2(1)")->isChecked());
        QVERIFY(f->control<QRadioButton>("Option7(1)")->isChecked());
        QVERIFY(shown("Frame10") && enabled("Frame7"));
        QVERIFY(f->control<QRadioButton>("Option4(2)")->isChecked());
        QCOMPARE(f->control<QLabel>("Label10")->text(), QStringLiteral("2009/02/08"));
        // The model is unchanged by being shown.
        QCOMPARE(m.numberingStyle, 5);
        // The list's 23 must survive the sync; setting up or enabling the combo box must not write
        // another index back.
        QCOMPARE(m.infoDigitLists[3], 23);
    }

    // Fixes the JSON form of the defaults: check boxes are the numbers 0 and 1, option buttons are
    // booleans, combo boxes are indexes with -1 for no selection, and colours are lower-case hex
    // with red first. So 0x80C0FF, the default of Command5(2), reads #ffc080.
    void defaultsAsTheHeadlessStateShowsThem()
    {
        // The object is const so that operator[] merely looks a key up. On a non-const QJsonObject
        // it would insert a missing key, which would disturb the contains check at the end.
        const QJsonObject o = f->model.toJson();
        QCOMPARE(o["Check1"], QJsonValue(1));
        QCOMPARE(o["Command5(0)"], QJsonValue("#ffffff"));
        QCOMPARE(o["Command5(1)"], QJsonValue("#c0ffc0"));
        QCOMPARE(o["Command5(2)"], QJsonValue("#ffc080"));
        QCOMPARE(o["Combo2"], QJsonValue(0));
        QCOMPARE(o["Check2"], QJsonValue(0));
        QCOMPARE(o["Option3(0)"], QJsonValue(true));
        QCOMPARE(o["Option3(7)"], QJsonValue(true));
        QCOMPARE(o["Command8(0)"], QJsonValue("#808080"));
        QCOMPARE(o["Command8(1)"], QJsonValue("#969696"));
        QCOMPARE(o["Command8(2)"], QJsonValue("#f8d272"));
        QCOMPARE(o["Check3(0)"], QJsonValue(0));
        QCOMPARE(o["Combo4(4)"], QJsonValue(0));
        QCOMPARE(o["Command9(0)"], QJsonValue("#808080"));
        QCOMPARE(o["Command9(1)"], QJsonValue("#ffff00"));
        QCOMPARE(o["Combo3"], QJsonValue(-1));
        QCOMPARE(o["Check4"], QJsonValue(0));
        QCOMPARE(o["Option6(1)"], QJsonValue(true));
        QCOMPARE(o["Option2(0)"], QJsonValue(true));
        QCOMPARE(o["Option7(0)"], QJsonValue(true));
        QCOMPARE(o["Option2(2)"], QJsonValue(true));
        QCOMPARE(o["Combo1"], QJsonValue(0));
        QCOMPARE(o["chkUseSeiriPrev"], QJsonValue(0));
        QCOMPARE(o["Option4(0)"], QJsonValue(true));
        QCOMPARE(o["Label10"], QJsonValue(QDate::currentDate().toString("yyyy/MM/dd")));
        // This entry must be absent altogether, not present with an empty value, hence the check
        // on the key.
        QVERIFY(!o.contains("txtSelectSound(2)"));
    }
};

// Supplies main and creates the application object before any test runs, which widgets require.
// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestFrmOptionState)
#include "tst_frmoption_state.moc"
