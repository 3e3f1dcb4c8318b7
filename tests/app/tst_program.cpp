/*
 * Runs the whole simulator on a settings file in a temporary folder and checks what reaches the
 * panel, the option dialog and the disk. The tests act through the Simulator rig, by clicking
 * controls by name or setting widgets directly, and read the outcome from the JSON of state() or
 * from the panel's own objects. Work started by a click may finish later, so waitIdle() comes
 * before results that depend on it. The restart and exit tests follow the settings file itself:
 * whether it is written, how large it is, and what a second simulator restores from it.
 */
#include "app/Program.h"
#include "app/VersionText.h"
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/settings/SettingsRecords.h"
#include "operation/frmCtl.h"
#include "options/frmOption.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"
#include "support/SimulatorRig.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// Each slot builds its own folder and simulator, so no settings pass from one test to the next.
class TestProgram : public QObject {
    Q_OBJECT
private slots:
    // There is no file at the given path, so the state read here is made of the built-in defaults.
    void firstStart()
    {
        QTemporaryDir dir;
        Simulator sim(dir.filePath("m.in4"));
        const QJsonObject s = sim.state();
        const QJsonArray labels = s["labels"].toArray();
        QCOMPARE(labels.size(), 24);
        const QString fullWidth = QStringLiteral("１２３４５６７８９");
        // Labels count from 1 in full-width digits while the array counts from 0, so index 23
        // shows ２４.
        QCOMPARE(labels[0].toObject()["text"].toString(), QStringLiteral("１"));
        QCOMPARE(labels[23].toObject()["text"].toString(), QStringLiteral("２４"));
        for (const auto &label : labels) {
            QVERIFY(label.toObject()["visible"].toBool());
            QCOMPARE(label.toObject()["color"].toString(), QStringLiteral("#ffffff"));
        }
        const QJsonObject options = s["options"].toObject();
        QCOMPARE(options["Check1"].toInt(), 1);
        QCOMPARE(options["Combo3"].toInt(), -1);
        QCOMPARE(options["Command5(1)"].toString(), QStringLiteral("#c0ffc0"));
        QVERIFY(options["Text2(0)"].toString().endsWith(QStringLiteral("samples/")));
        QCOMPARE(s["sliders"].toArray(), (QJsonArray { 1, 0 }));
        QCOMPARE(s["backlight"].toInt(), 0);
        QCOMPARE(s["panelPos"].toArray(), (QJsonArray { 0, 0 }));
    }

    // Options changed in the dialog reach the panel with its "OK": the info
    // digit shows at the next stop.
    void optionsReachThePanel()
    {
        QTemporaryDir dir;
        Simulator sim(dir.filePath("m.in4"));
        sim.setRoute("12", "3");
        frmOption &dialog = sim.program->optionDialog();
        QVERIFY(dialog.setValue("Check3(0)", 1));
        QVERIFY(dialog.setValue("Combo4(0)", 1)); // cell 2
        QVERIFY(dialog.setValue("Check1", 0));
        QVERIFY(dialog.press("Command4"));
        // isVisibleTo asks whether the label would show if the panel were shown, so the answer
        // doesn't depend on the panel window being on screen.
        QVERIFY(!sim.panel().lblSeiriNum(5)->isVisibleTo(&sim.panel()));
        sim.click("Command2(1)");
        sim.waitIdle();
        QCOMPARE(sim.panel().Degit(2)->value(), TaggedValue(4));
    }

    void settingsSurviveARestart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("m.in4");
        {
            // The inner block destroys this simulator before the second one starts, so what is
            // checked below has to come from the file.
            Simulator sim(file);
            sim.ctl().findChild<QScrollBar *>("HScroll1(0)")->setValue(700);
            sim.ctl().findChild<QScrollBar *>("HScroll1(1)")->setValue(1200);
            sim.click("Check2");
            sim.ctl().Frame1_DblClick(1);
            sim.waitIdle();
            // Twips are 1/1440 inch. At 96 dots per inch 15 of them make a pixel, and these
            // positions are whole pixels (1500 / 15 = 100), so rounding to pixels on the way
            // wouldn't change them.
            sim.panel().setPositionTwips(QPoint(1500, 3000));
            sim.ctl().setPositionTwips(QPoint(4500, 6000));
            sim.panel().Degit(7)->setZeroMode(3);
            sim.panel().Degit(7)->setFillZero(2);
            frmOption &dialog = sim.program->optionDialog();
            QVERIFY(dialog.setValue("Text2(1)", dir.path()));
            QVERIFY(dialog.setValue("Combo2", 4));
            // The low byte of the colour number is red: 0x0000FF comes back below as "#ff0000",
            // not as blue.
            QVERIFY(dialog.setValue("Command8(2)", int(0x0000FF)));
            QVERIFY(dialog.setValue("Check3(2)", 1));
            QVERIFY(sim.program->saveSettings(file));
        }
        QVERIFY(QFile::exists(file));
        Simulator sim(file);
        const QJsonObject s = sim.state();
        QCOMPARE(s["sliders"].toArray(), (QJsonArray { 700, 1200 }));
        QVERIFY(s["lateNight"].toBool());
        QCOMPARE(s["entry"].toObject()["view"].toInt(), 1);
        QCOMPARE(s["panelPos"].toArray(), (QJsonArray { 1500, 3000 }));
        QCOMPARE(s["controlPanelPos"].toArray(), (QJsonArray { 4500, 6000 }));
        QCOMPARE(sim.panel().Degit(7)->zeroMode(), 3);
        QCOMPARE(sim.panel().Degit(7)->fillZero(), 2);
        const QJsonObject options = s["options"].toObject();
        QCOMPARE(options["Text2(1)"].toString(), dir.path());
        QCOMPARE(options["Combo2"].toInt(), 4);
        QCOMPARE(options["Check3(2)"].toInt(), 1);
        QCOMPARE(s["cells"].toArray()[0].toObject()["lit"].toString(), QStringLiteral("#ff0000"));
        QCOMPARE(s["labels"].toArray()[0].toObject()["text"].toString(), QStringLiteral("無 券"));
        // The sliders reached the stop-name display.
        QCOMPARE(s["chimei"].toObject()["speed"].toInt(), 700);
        QCOMPARE(s["chimei"].toObject()["scrollStartWait"].toInt(), 1200);
    }

    // Moving one slider sends the values of both. Only the second is moved, to 900, yet the
    // display's speed becomes 1, the position the first slider has had since the start.
    void slidersSetBothProperties()
    {
        QTemporaryDir dir;
        Simulator sim(dir.filePath("m.in4"));
        const int speed = sim.panel().ChimeiCtl()->speed();
        const int wait = sim.panel().ChimeiCtl()->scrollStartWait();
        // Until a slider moves, the display keeps its own values.
        QCOMPARE(sim.state()["sliders"].toArray(), (QJsonArray { 1, 0 }));
        QCOMPARE(sim.state()["chimei"].toObject()["speed"].toInt(), speed);
        sim.ctl().findChild<QScrollBar *>("HScroll1(1)")->setValue(900);
        sim.waitIdle();
        QCOMPARE(sim.panel().ChimeiCtl()->scrollStartWait(), 900);
        QCOMPARE(sim.panel().ChimeiCtl()->speed(), 1);
        // At least one of the display's own values must differ from what the sliders set, or the
        // two compares above would hold even if nothing had been sent.
        QVERIFY(wait != 900 || speed != 1);
        QCOMPARE(sim.ctl().findChild<QLabel *>("Label1(1)")->text(), QStringLiteral("900"));
    }

    void versionBox()
    {
        const QString text = versionText(QStringLiteral("MK-7"), QDate(2031, 5, 1));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines[0], QStringLiteral("型番：MK-7"));
        // The version macro is joined to the text by the compiler, so it has to be a plain string
        // literal.
        QCOMPARE(lines[1], QStringLiteral("バージョン：" MICHIKAZE_VERSION));
        QCOMPARE(lines[2], QString());
        // An empty line parts the heading from the rest. The year two lines further on comes from
        // the date passed in, not from the clock.
        QVERIFY(lines[4].endsWith(QStringLiteral("2031")));
        // The voice Mei is named as its licence asks.
        QVERIFY(text.contains(QStringLiteral("HTS Voice \"Mei\"")));
        QVERIFY(text.contains(QStringLiteral("名古屋工業大学")));
        QVERIFY(text.contains(QStringLiteral("Creative Commons Attribution 3.0")));
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));

        QTemporaryDir dir;
        Simulator sim(dir.filePath("m.in4"));
        sim.click("Command8");
        sim.waitIdle();
        QCOMPARE(interaction::dialogs().last().toString(), QStringLiteral("バージョン情報"));
    }

    void exitPromptNoChangesNothing()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("m.in4");
        // With false the exit prompt is a real message box, which the timer below has to answer.
        Simulator sim(file, false);
        sim.setRoute("12", "1");
        // Set up before the close event is sent: the prompt holds up sendEvent in its own event
        // loop, and the timer fires inside that loop to press "No".
        QTimer::singleShot(50, []() {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    QCOMPARE(box->text(), QStringLiteral("ミチカゼを終了しますか？"));
                    QCOMPARE(box->windowTitle(), QStringLiteral("ミチカゼの終了確認"));
                    box->button(QMessageBox::No)->click();
                }
        });
        QCloseEvent close;
        QCoreApplication::sendEvent(&sim.ctl(), &close);
        // A QCloseEvent starts out accepted, so this shows that the handler turned it down.
        QVERIFY(!close.isAccepted());
        QVERIFY(!QFile::exists(file));
        // The stop name is still there, so answering "No" leaves the running display alone. After
        // a real exit, in the next test, it is empty.
        QVERIFY(!sim.panel().ChimeiCtl()->lastText().isEmpty());
    }

    void exitWritesTheSettings()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("m.in4");
        Simulator sim(file);
        sim.setRoute("12", "1");
        QCloseEvent close;
        QCoreApplication::sendEvent(&sim.ctl(), &close);
        QVERIFY(close.isAccepted());
        QCOMPARE(sim.panel().ChimeiCtl()->lastText(), QString());
        QVERIFY(QFile::exists(file));
        // Every text empty but the two data folders, the demo's sounds and
        // the fixed date.
        const OptionsModel &o = sim.program->options();
        qint64 sounds = 0;
        // Counted in UTF-8 bytes, not characters: a kana in a path takes three.
        for (const QString &sound : o.soundFiles)
            sounds += sound.toUtf8().size();
        // The size is a fixed 384 bytes plus the texts that aren't empty, with 10 for the date.
        // Folders of 20 and 30 bytes and 50 bytes of sound paths would give 384 + 20 + 30 + 50 +
        // 10 = 494. A new field in the file, or a default text that is no longer empty, changes
        // this sum.
        QCOMPARE(QFile(file).size(),
            qint64(384 + o.fareFolder.toUtf8().size() + o.tapeFolder.toUtf8().size() + sounds + 10));
    }
};

// Supplies main() with a QApplication, which the widgets need before any slot runs. The moc
// include has to follow the class, as its Q_OBJECT is in a source file and not in a header.
QTEST_MAIN(TestProgram)
#include "tst_program.moc"
