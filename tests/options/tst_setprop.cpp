/*
 * Sets options in the dialog, presses "OK", which is Command4, and checks what reaches the panel:
 * the number labels, the cells, the stop name display and the picture. The fixture's backlight
 * value stands for the selected backlight, and its option4Calls list records the calls of the
 * backlight handler. Tests run headless with cleared records, except the last, which shows the
 * dialog to check when its continuation runs.
 */
#include "OptionsFixture.h"
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "panel/TicketNumberLabels.h"

#include <QJsonObject>
#include <QLabel>

// "OK" and SetProp: the options reach the panel window.
class TestSetProp : public QObject {
    Q_OBJECT
    std::unique_ptr<OptionsFixture> f;

    // Labels count from 1 and the array from 0, so label(1) is element 0. The state is read anew
    // at each call, so it is never older than the last press.
    QJsonObject label(int k) const { return labelsState(f->panel)[k - 1].toObject(); }

private slots:
    void init()
    {
        interaction::setHeadless(true);
        interaction::clearRecords();
        f = std::make_unique<OptionsFixture>();
    }
    void cleanup() { f.reset(); }

    void labelsFollowTheOptions()
    {
        QVERIFY(f->set("Combo2", 3));
        QVERIFY(f->set("Check2", 1));
        QVERIFY(f->press("Command4"));
        // With these two options only the first label has the word; the second is padded to two
        // full-width digits.
        QCOMPARE(label(1)["text"].toString(), QString::fromUtf8("な し"));
        QCOMPARE(label(1)["pointSize"].toDouble(), 10.0);
        QCOMPARE(label(2)["text"].toString(), QString::fromUtf8("０２"));
        QCOMPARE(label(24)["text"].toString(), QString::fromUtf8("２４"));
        for (int k = 1; k <= 24; ++k) {
            QVERIFY(label(k)["visible"].toBool());
            QCOMPARE(label(k)["color"].toString(), QStringLiteral("#ffffff"));
        }
    }

    void uncheckedHidesEveryLabelButStillLaysThemOut()
    {
        QVERIFY(f->set("Combo2", 1));
        QVERIFY(f->set("Check1", 0));
        QVERIFY(f->press("Command4"));
        for (int k = 1; k <= 24; ++k)
            QVERIFY(!label(k)["visible"].toBool());
        // The hidden first label has the text that goes with Combo2 at 1, so the layout ran
        // although nothing is visible.
        QCOMPARE(label(1)["text"].toString(), QString::fromUtf8("０"));
        QVERIFY(f->set("Check1", 1));
        QVERIFY(f->press("Command4"));
        for (int k = 1; k <= 24; ++k)
            QVERIFY(label(k)["visible"].toBool());
    }

    void labelColourFollowsTheBacklight_data()
    {
        QTest::addColumn<int>("backlight");
        QTest::addColumn<QString>("color");
        QTest::addColumn<int>("option4Index");
        QTest::newRow("OFF") << 0 << "#102030" << 0;
        QTest::newRow("ON1") << 1 << "#405060" << 1;
        QTest::newRow("ON2") << 2 << "#708090" << 2;
    }
    void labelColourFollowsTheBacklight()
    {
        QFETCH(int, backlight);
        QFETCH(QString, color);
        QFETCH(int, option4Index);
        // Red is in the low byte, so 0x302010 reads "#102030". All three colours are set for each
        // row, so a wrong index would show another row's colour.
        QVERIFY(f->set("Command5(0)", 0x302010u));
        QVERIFY(f->set("Command5(1)", 0x605040u));
        QVERIFY(f->set("Command5(2)", 0x908070u));
        f->backlight = backlight;
        QVERIFY(f->press("Command4"));
        QCOMPARE(f->option4Calls, QList<int> { option4Index });
        for (int k = 1; k <= 24; ++k)
            QCOMPARE(label(k)["color"].toString(), color);
    }

    void noBacklightSelected()
    {
        // Without a selected backlight the labels are black until the
        // backlight handler, called for ON2, colours them.
        QList<QString> colorsAtCall;
        // Index 2 would give "#0000ff" here, so the black seen below is not one of the options'
        // colours.
        f->model.ticketNumberColors = { 0x0000FF, 0x00FF00, 0xFF0000 };
        f->backlight = -1;
        // The hook runs ahead of the handler, so it records the label's colour as the applier left
        // it.
        f->applier.beforeBacklight
            = [&](int n) { colorsAtCall << QString::number(n) << label(7)["color"].toString(); };
        f->applier.applyOptions();
        // One number and one colour mean a single call. The outer parentheses are needed because
        // the comma between braces would otherwise split the macro's arguments.
        QCOMPARE(colorsAtCall, (QList<QString> { "2", "#000000" }));
    }

    void cellsTakeTheColours()
    {
        QVERIFY(f->set("Command8(0)", 0x010203u));
        QVERIFY(f->set("Command8(1)", 0x040506u));
        QVERIFY(f->set("Command8(2)", 0x070809u));
        QVERIFY(f->press("Command4"));
        // The numbered cells run from 1 to 24; the two time cells below count from 0.
        for (int k = 1; k <= 24; ++k) {
            M_Degit *cell = f->panel.Degit(k);
            QCOMPARE(cell->backColor(), OleColor(0x010203));
            QCOMPARE(cell->baseForeColor(), OleColor(0x040506));
            QCOMPARE(cell->degitForeColor(), OleColor(0x070809));
        }
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(f->panel.TimeDegit(k)->backColor(), OleColor(0x010203));
            QCOMPARE(f->panel.TimeDegit(k)->degitForeColor(), OleColor(0x070809));
        }
        QVERIFY(f->panel.Degit(0)->backColor() != OleColor(0x010203)); // the unused cell is left alone
    }

    void stopNameDisplayTakesItsLook_data()
    {
        QTest::addColumn<int>("fontOption");
        QTest::addColumn<int>("bold");
        QTest::newRow("no font option, plain") << -1 << 0;
        QTest::newRow("mincho, bold") << 1 << 1;
        QTest::newRow("last option") << 4 << 0;
    }
    void stopNameDisplayTakesItsLook()
    {
        QFETCH(int, fontOption);
        QFETCH(int, bold);
        QVERIFY(f->set("Command9(0)", 0x112233u));
        QVERIFY(f->set("Command9(1)", 0x445566u));
        QVERIFY(f->set("Combo3", fontOption));
        QVERIFY(f->set("Check4", bold));
        // Values that no row expects, so the checks after "OK" cannot pass on what the display
        // already had. Combo3's number must arrive unchanged, even -1.
        f->panel.ChimeiCtl()->setFontMode(99);
        f->panel.ChimeiCtl()->setFontBold(!bold);
        QVERIFY(f->press("Command4"));
        ChimeiCtl_B *chimei = f->panel.ChimeiCtl();
        QCOMPARE(chimei->backColor(), OleColor(0x112233));
        QCOMPARE(chimei->foreColor(), OleColor(0x445566));
        QCOMPARE(chimei->fontMode(), fontOption);
        QCOMPARE(chimei->fontBold(), bold != 0);
    }

    void okWithoutChangesAppliesAgain()
    {
        // The first "OK" brings the panel in line with the options. It is then altered directly,
        // so the second must restore it without any option having changed.
        QVERIFY(f->press("Command4"));
        f->panel.lblSeiriNum(5)->setText("x");
        f->panel.lblSeiriNum(5)->hide();
        f->panel.Degit(3)->setBackColor(0x123456);
        // Cleared so that the list holds only the second press's call.
        f->option4Calls.clear();
        QVERIFY(f->press("Command4"));
        QCOMPARE(label(5)["text"].toString(), QString::fromUtf8("５"));
        QVERIFY(label(5)["visible"].toBool());
        QCOMPARE(f->panel.Degit(3)->backColor(), OleColor(0x808080));
        QCOMPARE(f->option4Calls, QList<int> { 0 });
    }

    void okPutsUpTheBacklightPicture()
    {
        QVERIFY(f->press("Option3(1)"));
        QVERIFY(f->press("Option3(6)"));
        QVERIFY(f->set("txtSelectPanel(0)", fixturePath("panel_red.bmp")));
        // Setting the file name alone leaves the panel's picture as it was; it changes with "OK".
        QVERIFY(f->panel.picture() != PanelPicture::fromImage(QImage(fixturePath("panel_red.bmp"))));
        QVERIFY(f->press("Command4"));
        QCOMPARE(f->panel.picture().size(), QSize(6, 3));
        QVERIFY(f->panel.picture().isUserImage());
        // Back to the built-in pictures.
        QVERIFY(f->press("Option3(0)"));
        QVERIFY(f->press("Command4"));
        QVERIFY(f->panel.picture() == f->panel.imgRes(0));
    }

    void okHidesTheDialogAndContinues()
    {
        int continued = 0;
        f->dialog->showModal([&] { ++continued; });
        QCOMPARE(continued, 1); // headless, "OK" answers at once
        QVERIFY(f->dialog->isHidden());
        QCOMPARE(interaction::dialogs().size(), 1);
        QCOMPARE(interaction::dialogs()[0].toString(), QString::fromUtf8("オプション"));
        // One handler call shows that the options were applied and not just the dialog closed.
        QCOMPARE(f->option4Calls, QList<int> { 0 });
    }

    void shownModallyUntilOk()
    {
        interaction::setHeadless(false);
        int continued = 0;
        // Returns while the dialog is still open, so the count stays 0 until "OK" is pressed.
        f->dialog->showModal([&] { ++continued; });
        QVERIFY(f->dialog->isVisible());
        QVERIFY(f->dialog->isModal());
        QCOMPARE(continued, 0);
        QVERIFY(f->press("Command4"));
        QVERIFY(!f->dialog->isVisible());
        QCOMPARE(continued, 1);
        QVERIFY(f->press("Command4")); // a second "OK" runs the continuation only once
        QCOMPARE(continued, 1);
    }
};

QTEST_MAIN(TestSetProp)
#include "tst_setprop.moc"
