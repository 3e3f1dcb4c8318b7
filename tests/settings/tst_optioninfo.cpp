/*
 * Checks the two conversions between OptionsModel, which keeps one index per option group, and
 * SettingsRecords, which keeps a 16-bit value per button. GetOptionInfo collects the model into
 * the records; SetOptionInfo applies the records to the model control by control, reports progress
 * through optional hooks and stops at a value it refuses. Tests that restore start from
 * sampleRecords(), alter the fields of interest and compare the result field by field or as dump()
 * text. The order of restoring is checked as well: Log gathers the hook calls and restoringOrder()
 * gives the list they must match.
 */
#include "RecordsDump.h"
#include "SampleSettings.h"
#include "core/settings/OptionInfo.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Every control in the order the options dialog restores them, with the
// three steps in between.
QStringList restoringOrder(const QString &plugin)
{
    // The sequence does not follow the control numbers: Option3(7) comes before Option3(6), and
    // Combo4(4) before Combo4(3). Names must stay unique, because refusedValueStopsThere() cuts
    // the list at indexOf() of the refused control. txtSelectSound(2) is absent since no control
    // holds that slot.
    QStringList order { "Text2(0)", "Text2(1)", "Check1", "Command5(0)", "Command5(1)", "Command5(2)",
        "Combo2", "Check2", "Option3(0)", "Option3(1)", "Option3(7)", "Option3(6)", "Option3(3)",
        "Option3(2)", "Option3(4)", "Option3(5)", "txtSelectPanel(0)", "txtSelectPanel(1)",
        "txtSelectPanel(2)", "[backlight]", "Command8(0)", "Command8(1)", "Command8(2)", "Check3(0)",
        "Combo4(0)", "Check3(4)", "Check3(1)", "Combo4(1)", "Check3(2)", "Combo4(2)", "Check3(3)",
        "Combo4(4)", "Combo4(3)", "[preview cell]", "Command9(0)", "Command9(1)", "Combo3", "Check4",
        "txtSelectSound(0)", "txtSelectSound(1)", "Option6(0)", "Option6(1)", "Option2(0)", "Option2(1)",
        "txtSelectSound(7)", "Combo1", "txtSelectSound(8)", "txtSelectSound(9)", "txtSelectSound(10)",
        "Option7(0)", "Option7(1)", "Option2(2)", "Option2(3)", "txtSelectSound(3)", "txtSelectSound(4)",
        "txtSelectSound(5)", "txtSelectSound(6)", "chkUseSeiriPrev", "txtSeiriPlgDir", "Option4(0)",
        "Option4(1)", "Option4(2)", "Label10" };
    // The plug-in step comes last, after Label10, and carries the path so that a wrong argument
    // fails the comparison as well as a wrong position.
    order << "[plugin " + plugin + "]";
    return order;
}

// Gathers the hook calls in one list, so that controls and in-between steps can be compared as a
// single sequence.
struct Log {
    QStringList entries;
    SetOptionHooks hooks()
    {
        // The lambdas capture this, so the Log must stay alive and in place for as long as the
        // returned hooks may be called.
        SetOptionHooks h;
        h.controlSet = [this](const QString &control) { entries << control; };
        h.reapplyBacklight = [this]() { entries << "[backlight]"; };
        h.previewCellColors = [this]() { entries << "[preview cell]"; };
        h.setPlugin = [this](const QString &path) { entries << "[plugin " + path + "]"; };
        return h;
    }
};

// Turns the model into text, so that two states can be compared without listing fields.
QByteArray json(const OptionsModel &m)
{
    return QJsonDocument(m.toJson()).toJson();
}

} // namespace

// Each slot builds its own records and model, so the tests share no state and can run alone or in
// any order.
class TestOptionInfo : public QObject {
    Q_OBJECT
private slots:
    void getOptionInfoOfTheDefaults()
    {
        OptionsModel model;
        // Given a known value here so that the last comparison can follow it into the records.
        model.fixedDate = "2024/01/02";
        SettingsRecords r;
        GetOptionInfo(model, r);
        // A ticked check box is stored as 1, while a selected option button is stored as -1, as
        // autoPanels shows below.
        QCOMPARE(r.panel.showTicketNumbers, qint16(1));
        // The decimal colours are 0xFFFFFF, 0xC0FFC0 and 0x80C0FF in hexadecimal.
        QCOMPARE(r.panel.ticketNumberColors[0], OleColor(16777215));
        QCOMPARE(r.panel.ticketNumberColors[1], OleColor(12648384));
        QCOMPARE(r.panel.ticketNumberColors[2], OleColor(8438015));
        QCOMPARE(r.panel.autoPanels, qint16(-1));
        QCOMPARE(r.panel.individualPanels, qint16(0));
        // A default model selects the first button of each picture's pair, so builtIn is -1 and
        // user is 0.
        for (const PanelPictureChoice &choice : r.panel.pictures) {
            QCOMPARE(choice.builtIn, qint16(-1));
            QCOMPARE(choice.user, qint16(0));
        }
        QCOMPARE(r.degitParts.cellLitColor, OleColor(0x72D2F8));
        // This -1 is a list index meaning that no entry is chosen, not the mark of a selected
        // button.
        QCOMPARE(r.chimei.fontOption, qint16(-1));
        QCOMPARE(r.chimei.foreColor, OleColor(0x00FFFF));
        QCOMPARE(r.sound.stepAlways, qint16(-1));
        QCOMPARE(r.sound.stepByData, qint16(0));
        QCOMPARE(r.sound.stepSync, qint16(0));
        QCOMPARE(r.sound.stepAsync, qint16(-1));
        QCOMPARE(r.sound.preSync, qint16(-1));
        QCOMPARE(r.sound.preAsync, qint16(0));
        // One index in the model spreads over three values: the selected button gets -1 and the
        // other two get 0.
        QCOMPARE(r.preview.dateModes[0], qint16(-1));
        QCOMPARE(r.preview.dateModes[1], qint16(0));
        QCOMPARE(r.preview.dateModes[2], qint16(0));
        QCOMPARE(r.preview.fixedDate, QString("2024/01/02"));
    }

    void setOptionInfoRestoresEveryControl()
    {
        OptionsModel m;
        QVERIFY(SetOptionInfo(sampleRecords(), m).ok());
        QCOMPARE(m.fareFolder, QString("D:\\運賃データ"));
        QCOMPARE(m.tapeFolder, QString("D:\\放送"));
        QCOMPARE(m.showTicketNumbers, 1);
        QCOMPARE(m.ticketNumberColors[2], OleColor(0x00778899));
        QCOMPARE(m.numberingStyle, 7);
        QCOMPARE(m.leadingZero, 1);
        // The second button of the pair is the selected one in the sample, which the model keeps
        // as index 1.
        QCOMPARE(m.panelAssignment, 1);
        // One index per picture, 0 for the built-in button and 1 for the user's: OFF and the
        // second ON picture use files here, the first ON picture does not.
        QCOMPARE(m.panelPicture, (std::array<int, 3> { 1, 0, 1 }));
        QCOMPARE(m.panelFiles[2], QString("パネル.jpg"));
        QCOMPARE(m.cellBackColor, OleColor(0x000A0B0C));
        QCOMPARE(m.cellUnlitColor, OleColor(0x000D0E0F));
        QCOMPARE(m.cellLitColor, OleColor(0x00102030));
        QCOMPARE(m.infoDigitChecks, (std::array<int, 5> { 1, 0, 1, 1, 1 }));
        // The last two entries are Combo4(3), a cell, and Combo4(4), a data column. 23 and 149 are
        // the highest indexes their lists of 24 cells and 150 columns accept, so this also covers
        // the upper limits.
        QCOMPARE(m.infoDigitLists, (std::array<int, 5> { 4, 5, 6, 23, 149 }));
        QCOMPARE(m.chimeiBackColor, OleColor(0x00405060));
        QCOMPARE(m.chimeiForeColor, OleColor(0x00708090));
        QCOMPARE(m.chimeiFontOption, -1);
        QCOMPARE(m.chimeiBold, 1);
        QCOMPARE(m.soundFiles[0], QString("系統.wav"));
        QCOMPARE(m.soundFiles[1], QString("reset.wav"));
        QCOMPARE(m.soundFiles[7], QString("step.wav"));
        QCOMPARE(m.soundFiles[10], QString("3.mid"));
        QCOMPARE(m.soundFiles[3], QString("pre.mp3"));
        QCOMPARE(m.soundFiles[6], QString("f3.wav"));
        QCOMPARE(m.stepSoundChoice, 1);
        QCOMPARE(m.stepSoundPlayback, 0);
        QCOMPARE(m.stepSoundColumn, 42);
        QCOMPARE(m.preSoundChoice, 0);
        QCOMPARE(m.preSoundPlayback, 1);
        QCOMPARE(m.useTicketPreview, 1);
        QCOMPARE(m.pluginPath, QString("C:\\plg\\整理券.4SP"));
        QCOMPARE(m.ticketDateMode, 2);
        QCOMPARE(m.fixedDate, QString("2009/02/08"));

        // And back: the same six records.
        SettingsRecords again = sampleRecords();
        // Emptying the sections the options fill means that whatever the dump shows for them was
        // written by GetOptionInfo. The remaining sections keep the sample's values, as the model
        // has no source for them.
        again.folders = {};
        again.panel = {};
        again.degitParts = {};
        again.chimei = {};
        again.sound = {};
        again.sound.unusedSound2 = QString("サ.wav"); // no control holds it: the load left it here
        again.preview = {};
        GetOptionInfo(m, again);
        QCOMPARE(dump(again), dump(sampleRecords()));
    }

    // No control holds sound slot 2, so restoring leaves the model's slot
    // alone and collecting keeps what the run's records hold.
    void unusedSoundSlotSurvivesTheOptions()
    {
        SettingsRecords records = sampleRecords();
        OptionsModel m;
        QVERIFY(SetOptionInfo(records, m).ok());
        QCOMPARE(m.soundFiles[2], QString());
        // Changing two other sounds proves that collecting did write the sound section, so slot 2
        // did not survive merely because nothing was stored.
        m.soundFiles[1] = "new reset.wav";
        m.soundFiles[7] = "new step.wav";
        GetOptionInfo(m, records);
        QCOMPARE(records.sound.unusedSound2, QString("サ.wav"));
        QCOMPARE(records.sound.resetSound, QString("new reset.wav"));
        QCOMPARE(records.sound.stepSound, QString("new step.wav"));
    }

    void restoresInTheDialogsOrder()
    {
        OptionsModel m;
        Log log;
        QVERIFY(SetOptionInfo(sampleRecords(), m, log.hooks()).ok());
        // Comparing whole lists catches a missing, repeated or swapped step alike.
        QCOMPARE(log.entries, restoringOrder("C:\\plg\\整理券.4SP"));
    }

    // The backlight is re-applied once the picture options are back, before
    // the cell colours.
    void backlightSeesThePictureOptions()
    {
        OptionsModel m;
        SetOptionHooks hooks;
        // Without this flag the test would pass if the hook were not called, since the comparisons
        // inside it would then not run.
        bool seen = false;
        hooks.reapplyBacklight = [&]() {
            seen = true;
            // The hooks hold m by reference and so look at the model halfway through restoring.
            // Files and picture choices are already in place, while the cell colour still has its
            // default value.
            QCOMPARE(m.individualPanels(), true);
            QCOMPARE(m.panelFiles[1], QString("on1.gif"));
            QCOMPARE(m.cellBackColor, OptionsModel().cellBackColor);
        };
        // The date comes from Label10, so finding it here shows that the plug-in is set after the
        // last control.
        hooks.setPlugin = [&](const QString &) { QCOMPARE(m.fixedDate, QString("2009/02/08")); };
        QVERIFY(SetOptionInfo(sampleRecords(), m, hooks).ok());
        QVERIFY(seen);
    }

    void refusedValueStopsThere_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        // Indexes start at 0, so a list of 12 entries ends at 11 and 12 is the first value
        // refused. The rows with 24, 150 and 5 test their lists in the same way.
        QTest::newRow("Combo2 past its 12 entries") << "Combo2" << 12;
        QTest::newRow("Combo4(0) past 24 cells") << "Combo4(0)" << 24;
        // -1 is accepted as an empty selection, which makes -2 the first refused value on the low
        // side.
        QTest::newRow("Combo4(1) below -1") << "Combo4(1)" << -2;
        QTest::newRow("Combo4(2)") << "Combo4(2)" << 30;
        QTest::newRow("Combo4(4) past 150 columns") << "Combo4(4)" << 150;
        QTest::newRow("Combo4(3)") << "Combo4(3)" << 24;
        QTest::newRow("Combo3 past 5 fonts") << "Combo3" << 5;
        QTest::newRow("Combo1 past 150 columns") << "Combo1" << 150;
        QTest::newRow("Check1 not a check state") << "Check1" << 3;
        // A check box has no use for -1, although the same value selects an option button or
        // empties a list.
        QTest::newRow("Check3(4) negative") << "Check3(4)" << -1;
        QTest::newRow("chkUseSeiriPrev") << "chkUseSeiriPrev" << 7;
    }
    void refusedValueStopsThere()
    {
        QFETCH(QString, control);
        QFETCH(int, value);
        SettingsRecords r = sampleRecords();
        // Maps a control name to the field of r it is restored from. The pointers reach into r,
        // and a control named in the data rows needs an entry here, because value() gives a null
        // pointer for a missing key.
        const QMap<QString, qint16 *> fields {
            { "Combo2", &r.panel.numberingStyle },
            { "Combo4(0)", &r.degitParts.stopPositionCell },
            { "Combo4(1)", &r.degitParts.ticketNumberCell },
            { "Combo4(2)", &r.degitParts.routeNumberCell },
            { "Combo4(4)", &r.degitParts.dataColumn },
            { "Combo4(3)", &r.degitParts.dataColumnCell },
            { "Combo3", &r.chimei.fontOption },
            { "Combo1", &r.sound.stepSoundColumn },
            { "Check1", &r.panel.showTicketNumbers },
            { "Check3(4)", &r.degitParts.stopPositionFromZero },
            { "chkUseSeiriPrev", &r.preview.useTicketPreview },
        };
        *fields.value(control) = qint16(value);

        OptionsModel m;
        // Label10 is the last control restored, so a stop anywhere before it must leave this text
        // as it is.
        m.fixedDate = "untouched";
        const QByteArray before = json(m);
        Log log;
        const auto result = SetOptionInfo(r, m, log.hooks());
        QVERIFY(!result);
        QCOMPARE(result.error().code, 380);
        QCOMPARE(result.error().description, QString("プロパティの値が不正です。"));

        const QStringList order = restoringOrder(r.preview.pluginPath);
        // The refused control itself is not reported. Combo2 is at index 6, so its log must hold
        // the six entries from Text2(0) to Command5(2) and nothing more.
        QCOMPARE(log.entries, order.mid(0, order.indexOf(control)));
        // The first control was set, the last one was not.
        QCOMPARE(m.fareFolder, QString("D:\\運賃データ"));
        QCOMPARE(m.fixedDate, QString("untouched"));
        // A refusal does not roll back: what was restored before it stays in the model, so a
        // caller that wants the old state must keep a copy.
        QVERIFY(json(m) != before);
    }

    void emptyListSelectionIsKept()
    {
        SettingsRecords r = sampleRecords();
        // An index of -1 passes through unchanged instead of being refused or turned into 0. The
        // data column arrives in the last slot of infoDigitLists.
        r.panel.numberingStyle = -1;
        r.degitParts.dataColumn = -1;
        OptionsModel m;
        QVERIFY(SetOptionInfo(r, m).ok());
        QCOMPARE(m.numberingStyle, -1);
        QCOMPARE(m.infoDigitLists[4], -1);
    }

    // Option buttons set one after another: selecting deselects the
    // group's others, clearing deselects only the button itself, so a group
    // can end with nothing selected.
    void optionGroups_data()
    {
        // The index selected beforehand matters because a cleared button changes the group only if
        // it was the selected one. The next two columns are the stored button values, applied in
        // that order.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("after");
        QTest::newRow("first selected") << 1 << -1 << 0 << 0;
        QTest::newRow("second selected") << 0 << 0 << -1 << 1;
        // -1 on the first button gives index 0, then -1 on the second moves the selection to 1.
        QTest::newRow("both selected: the later wins") << 0 << -1 << -1 << 1;
        // Clearing the first button leaves index 1 alone; clearing the second then removes it,
        // which gives -1.
        QTest::newRow("none selected, the second was") << 1 << 0 << 0 << -1;
        QTest::newRow("none selected, the first was") << 0 << 0 << 0 << -1;
        QTest::newRow("any non-zero selects") << 0 << 0 << 1 << 1;
    }
    void optionGroups()
    {
        QFETCH(int, before);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, after);
        SettingsRecords r = sampleRecords();
        // The same pair of values goes into six groups, so one row proves that they follow the
        // same rule.
        r.panel.autoPanels = qint16(first);
        r.panel.individualPanels = qint16(second);
        r.panel.pictures[1] = { qint16(first), qint16(second) };
        r.sound.stepAlways = qint16(first);
        r.sound.stepByData = qint16(second);
        r.sound.stepSync = qint16(first);
        r.sound.stepAsync = qint16(second);
        r.sound.preSync = qint16(first);
        r.sound.preAsync = qint16(second);
        r.sound.preAlways = qint16(first);
        r.sound.preByFlag = qint16(second);
        OptionsModel m;
        m.panelAssignment = before;
        m.panelPicture[1] = before;
        m.stepSoundChoice = before;
        m.stepSoundPlayback = before;
        m.preSoundPlayback = before;
        m.preSoundChoice = before;
        QVERIFY(SetOptionInfo(r, m).ok());
        for (int field : { m.panelAssignment, m.panelPicture[1], m.stepSoundChoice, m.stepSoundPlayback,
                 m.preSoundPlayback, m.preSoundChoice })
            QCOMPARE(field, after);
    }

    // A group with nothing selected reads as the case its selected button
    // would not be.
    void groupsWithNothingSelected()
    {
        OptionsModel m;
        // The kNoneSelected groups and the literal -1 of panelPicture mean the same state, that no
        // button of the group is pressed.
        m.panelAssignment = m.stepSoundChoice = m.preSoundChoice = OptionsModel::kNoneSelected;
        m.stepSoundPlayback = m.preSoundPlayback = OptionsModel::kNoneSelected;
        m.panelPicture = { -1, -1, -1 };
        QVERIFY(!m.individualPanels());
        QVERIFY(!m.userPanel(0));
        QVERIFY(m.stepSoundByData()); // not Option2(0): by a fare column
        QVERIFY(m.preSoundByFlag()); // not Option2(2): by the item's flag
        QVERIFY(!m.stepSoundSync());
        QVERIFY(!m.preSoundSync());

        // Collecting stores the buttons as they are, not as the questions above read them:
        // stepSoundByData() is true, yet stepByData is written as 0. Restoring these records
        // therefore gives an empty group again.
        SettingsRecords r;
        GetOptionInfo(m, r);
        QCOMPARE(r.panel.autoPanels, qint16(0));
        QCOMPARE(r.panel.individualPanels, qint16(0));
        QCOMPARE(r.panel.pictures[2].builtIn, qint16(0));
        QCOMPARE(r.panel.pictures[2].user, qint16(0));
        QCOMPARE(r.sound.stepAlways, qint16(0));
        QCOMPARE(r.sound.stepByData, qint16(0));
        QCOMPARE(r.sound.stepSync, qint16(0));
        QCOMPARE(r.sound.stepAsync, qint16(0));
        QCOMPARE(r.sound.preAlways, qint16(0));
        QCOMPARE(r.sound.preByFlag, qint16(0));
        QCOMPARE(r.sound.preSync, qint16(0));
        QCOMPARE(r.sound.preAsync, qint16(0));
    }

    void ticketDateButtons_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("after");
        QTest::newRow("system date") << 2 << QList<int> { -1, 0, 0 } << 0;
        QTest::newRow("date at route setting") << 0 << QList<int> { 0, -1, 0 } << 1;
        QTest::newRow("fixed date") << 0 << QList<int> { 0, 0, -1 } << 2;
        // Starting from 2, the first -1 selects 0 and the second selects 1. The final 0 clears
        // button 2, which is no longer selected, so 1 remains.
        QTest::newRow("two selected: the later wins") << 2 << QList<int> { -1, -1, 0 } << 1;
        // Button 0 starts selected and is cleared by the first 0; the other two change nothing.
        QTest::newRow("none stays none") << 0 << QList<int> { 0, 0, 0 } << -1;
    }
    void ticketDateButtons()
    {
        QFETCH(int, before);
        QFETCH(QList<int>, stored);
        QFETCH(int, after);
        SettingsRecords r = sampleRecords();
        // Each row must supply three values, one for each button.
        for (int i = 0; i < 3; ++i)
            r.preview.dateModes[i] = qint16(stored[i]);
        OptionsModel m;
        m.ticketDateMode = before;
        QVERIFY(SetOptionInfo(r, m).ok());
        QCOMPARE(m.ticketDateMode, after);
    }
};

// Runs without an application object, as the conversions need neither an event loop nor windows.
// The .moc file is included because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestOptionInfo)
#include "tst_optioninfo.moc"
