/*
 * Drives a fare display panel by key presses and checks what its extensions add: further views of
 * the fares (pages, child, IC), a stop request lamp with chime and phrase, and settings with a
 * dialog, a file and a resumed stop. A test sets options by name on an ExtensionsRig, presses
 * keys, and reads back cells, labels, state, chimes or messages. Options that decide the fare
 * views, and the fare folder, go in before the route is keyed in. Views are mostly turned by
 * showNext(), so only one test waits for the timer. Messages are recorded outside the rig, so
 * tests that count them need the record to start empty.
 */
#include "ExtensionsRig.h"
#include "core/fare/Hy3Writer.h"
#include "extensions/ExtensionDialog.h"
#include "extensions/PanelLampWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// Turns literals into the list type of the QStringList columns. The bytes are read as UTF-8, so
// this source must stay saved as UTF-8 or the full-width labels would no longer match.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data is not a test itself:
// it supplies the rows for the slot of the same name without the suffix, which then runs once per
// row. Rigs are local to the test functions, so keys and settings do not carry over from one row
// to the next.
class TestExtensionsPanel : public QObject {
    Q_OBJECT
private slots:
    // Route 40: stop 1 has fares in columns 1..25, 30 (-1), 47 and 150; stop
    // 2 only in 1..24; stop 3 holds 20000, -1 and 0; its IC file covers
    // stops 1 to 3.
    void views_data()
    {
        // The values streamed into a row must follow the order and types of these columns, and
        // QFETCH finds them again by these names. A plain literal such as "cash" is stored as a
        // QString, while the lists need texts().
        QTest::addColumn<QStringList>("settings"); // name=value
        QTest::addColumn<QStringList>("presses"); // after the route setting
        QTest::addColumn<int>("advance"); // views shown after the first
        QTest::addColumn<QString>("showing");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("cells"); // 1..4 and 24
        QTest::addColumn<QStringList>("labels"); // 1, 2 and 24

        const QStringList none;
        const QStringList page0Labels = texts({ "１", "２", "２４" });
        // Stop 1 rises by 5 yen a column, so cell 24 shows 205 + 23 * 5 = 320.
        QTest::newRow("all off: the device's display")
            << none << none << 0 << "cash" << 0 << texts({ "205", "210", "215", "220", "320" })
            << page0Labels;
        QTest::newRow("paging: first page as the device")
            << QStringList { "paging=true" } << none << 0 << "cash" << 0
            << texts({ "205", "210", "215", "220", "320" }) << page0Labels;
        // A page is 24 columns, so page 1 starts at column 25. Cell 24 would be column 48, which
        // has no fare but still has its label.
        QTest::newRow("paging: 25..48")
            << QStringList { "paging=true" } << none << 1 << "cash" << 1 << texts({ "330", "", "", "", "" })
            << texts({ "２５", "２６", "４８" });
        // 150 columns make seven pages, 0 to 6, and the last one starts at 6 * 24 + 1 = 145. The
        // fare in column 150 falls in cell 6, which is not among the cells compared, so the five
        // here are blank. Cell 24 would be column 168, hence its empty label.
        QTest::newRow("paging: last page, 145..150 and blank past 150")
            << QStringList { "paging=true" } << none << 6 << "cash" << 6 << texts({ "", "", "", "", "" })
            << texts({ "１４５", "１４６", "" });
        QTest::newRow("paging: wraps to the first page")
            << QStringList { "paging=true" } << none << 7 << "cash" << 0
            << texts({ "205", "210", "215", "220", "320" }) << page0Labels;
        // Stop 2 has nothing beyond column 24, so its cycle is a single page and showNext() leaves
        // page 0 in place. The number of pages follows the stop on show, not the route.
        QTest::newRow("paging off the stop: one page")
            << QStringList { "paging=true" } << QStringList { "データ送り" } << 1 << "cash" << 0
            << texts({ "210", "210", "210", "210", "210" }) << page0Labels;
        QTest::newRow("child alternate: adult first")
            << QStringList { "childFare=alternate" } << none << 0 << "cash" << 0
            << texts({ "205", "210", "215", "220", "320" }) << page0Labels;
        // Half the adult fare is rounded up to the next 10 yen: 205 gives 102.5 and so 110, 220
        // gives exactly 110, and 320 gives 160.
        QTest::newRow("child alternate: odd fares rounded up")
            << QStringList { "childFare=alternate" } << none << 1 << "child" << 0
            << texts({ "110", "110", "110", "110", "160" }) << page0Labels;
        QTest::newRow("child only") << QStringList { "childFare=only" } << none << 0 << "child" << 0
                                    << texts({ "110", "110", "110", "110", "160" }) << page0Labels;
        // The cash pages come first and then the child pages. Views 0 to 6 are cash, 7 is child
        // page 0 and 8 is child page 1, where column 25 shows 330 / 2 = 165, rounded up to 170.
        QTest::newRow("child with paging: child page 1")
            << QStringList { "childFare=alternate", "paging=true" } << none << 8 << "child" << 1
            << texts({ "170", "", "", "", "" }) << texts({ "２５", "２６", "４８" });
        // The IC fares come from a file of their own. In this fixture they are 10 yen below cash,
        // so a cell filled from the wrong file would show.
        QTest::newRow("ic") << QStringList { "icFare=true" } << none << 1 << "ic" << 0
                            << texts({ "195", "200", "205", "210", "310" }) << page0Labels;
        QTest::newRow("ic back to cash") << QStringList { "icFare=true" } << none << 2 << "cash" << 0
                                         << texts({ "205", "210", "215", "220", "320" }) << page0Labels;
        // Three steps from stop 1 lead to stop 4, which the IC file does not cover. The IC view
        // drops out of the cycle there, so one showNext() is still cash.
        QTest::newRow("ic missing for the stop: cash only")
            << QStringList { "icFare=true" } << QStringList { "データ送り", "データ送り", "データ送り" } << 1
            << "cash" << 0 << texts({ "", "", "", "", "" }) << page0Labels;
        // Stop 3 holds 20000, which doubles to 40000 and is held at 32767; the cell shows the last
        // four digits, 2767. The -1 is not doubled, and a 0 shows as a blank cell.
        QTest::newRow("late night doubles, overflow held")
            << QStringList { "childFare=alternate" } << QStringList { "深夜料金", "データ送り", "データ送り" }
            << 0 << "cash" << 0 << texts({ "2767", "-1", "", "", "" }) << page0Labels;
        // The order of the steps shows in the result: 20000 doubled is held at 32767, half of that
        // is 16383.5, rounded up to 16390 and shown as 6390. Halving first would give 10000 and
        // then 20000, shown as 0000.
        QTest::newRow("late night child: doubled, then halved")
            << QStringList { "childFare=alternate" } << QStringList { "深夜料金", "データ送り", "データ送り" }
            << 1 << "child" << 0 << texts({ "6390", "-1", "", "", "" }) << page0Labels;
        QTest::newRow("late night ic")
            << QStringList { "icFare=true" } << QStringList { "深夜料金", "データ送り", "データ送り" } << 1
            << "ic" << 0 << texts({ "2767", "", "", "", "" }) << page0Labels;
    }
    // Runs one row: settings first, then route 40, then the row's keys, then the views by hand.
    // State, cells and labels are all compared, so a view that changes its name or page without
    // redrawing the panel fails as well.
    void views()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, presses);
        QFETCH(int, advance);
        QFETCH(QString, showing);
        QFETCH(int, page);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, labels);
        ExtensionsRig rig;
        // The split is at the first equals sign only. Everything after it is the value, so a value
        // may contain further equals signs.
        for (const QString &s : settings)
            rig.set(qPrintable(s.section(u'=', 0, 0)), s.section(u'=', 1));
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        QVERIFY(rig.press(presses));
        for (int i = 0; i < advance; ++i)
            rig.ext->fareViews().showNext();
        const QJsonObject state = rig.extState();
        QCOMPARE(state["showing"].toString(), showing);
        QCOMPARE(state["page"].toInt(), page);
        const QStringList shown = rig.cellTexts();
        // The lists count from 0 while cells count from 1, so index 23 is cell 24, the last of a
        // page.
        QCOMPARE((QStringList { shown[0], shown[1], shown[2], shown[3], shown[23] }), cells);
        const QStringList l = rig.labelTexts();
        QCOMPARE((QStringList { l[0], l[1], l[23] }), labels);
    }

    // Looks inside page 1, which the rows above check only at its first four cells and its last.
    // Column 30 is cell 30 - 24 = 6 and column 47 is cell 23; a -1 is shown on a later page as it
    // is on the first.
    void secondPageShowsItsColumns()
    {
        ExtensionsRig rig;
        rig.set("paging", "true");
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        rig.ext->fareViews().showNext();
        QCOMPARE(rig.cellText(6), QStringLiteral("-1")); // column 30
        QCOMPARE(rig.cellText(23), QStringLiteral("235")); // column 47
        QCOMPARE(rig.labelTexts()[5], QStringLiteral("３０"));
    }

    // The one test that lets the timer turn the page instead of calling showNext().
    void pagesTurnByThemselves()
    {
        ExtensionsRig rig;
        rig.set("paging", "true");
        rig.set("pagingSeconds", "1");
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        QCOMPARE(rig.extState()["page"].toInt(), 0);
        // The macro keeps the event loop running, without which the timer could not fire. The
        // limit lies between the first turn at about 1 second and the second at about 2, so page 1
        // is seen before the cycle moves on. A limit much closer to 1 second would fail on a slow
        // machine.
        QTRY_COMPARE_WITH_TIMEOUT(rig.extState()["page"].toInt(), 1, 1500);
        QCOMPARE(rig.cellText(1), QStringLiteral("330"));
    }

    // Covers cells that the stop's own fares do not fill on page 0. Paging may use them on page 1
    // but has to put back what they held before, and it must leave the info digit alone
    // throughout.
    void sectionCellsKeepWhatTheyShowed()
    {
        ExtensionsRig rig;
        rig.options.infoDigitChecks[0] = 1; // the stop number in cell 1
        rig.set("paging", "true");
        // Section 3 shows stop 3 from cell 3 on; cells 1 and 2 keep the 0
        // of the route setting.
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "3")));
        // An empty and a null QString compare equal, so this accepts either form of a blank cell.
        QCOMPARE(rig.cellText(2), QString());
        rig.ext->fareViews().showNext();
        QCOMPARE(rig.extState()["page"].toInt(), 1);
        QCOMPARE(rig.cellText(2), QStringLiteral("500")); // column 26
        QCOMPARE(rig.cellText(1), QStringLiteral("3")); // the info digit stays
        // The stop has two pages here, so the second showNext() wraps to page 0, where cell 2 must
        // be blank again and not keep the 500 of column 26.
        rig.ext->fareViews().showNext();
        QCOMPARE(rig.extState()["page"].toInt(), 0);
        QCOMPARE(rig.cellText(2), QString());
        QCOMPARE(rig.cellText(1), QStringLiteral("3"));
    }

    // Blanking the display from page 1 takes the cycle back to page 0, labels included. The same
    // key pressed again brings the fares back from the first page, 205 in cell 1, and not from the
    // page that was blanked.
    void blankingEndsTheCycle()
    {
        ExtensionsRig rig;
        rig.set("paging", "true");
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        rig.ext->fareViews().showNext();
        QVERIFY(rig.press({ "表示消去" }));
        QCOMPARE(rig.extState()["page"].toInt(), 0);
        QCOMPARE(rig.labelTexts().first(), QStringLiteral("１"));
        QCOMPARE(rig.cellText(1), QString());
        QVERIFY(rig.press({ "表示消去" }));
        QCOMPARE(rig.cellText(1), QStringLiteral("205"));
    }

    // The lamps are hidden until a setting gives them something to show, and appear as soon as it
    // is set, before a route is keyed in. With both kinds on, the cycle is cash, child, IC and
    // cash again, and at most one lamp is lit in any of these views.
    void indicatorsLightWithTheirFares()
    {
        ExtensionsRig rig;
        auto *lamps = rig.panel.findChild<FareKindLamps *>();
        QVERIFY(lamps);
        QVERIFY(lamps->isHidden());
        rig.set("childFare", "alternate");
        rig.set("icFare", "true");
        QVERIFY(!lamps->isHidden());
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        QVERIFY(!lamps->childLit() && !lamps->icLit());
        rig.ext->fareViews().showNext();
        QVERIFY(lamps->childLit() && !lamps->icLit());
        rig.ext->fareViews().showNext();
        QVERIFY(!lamps->childLit() && lamps->icLit());
        // Drawn on the panel: the lit lamp's pixels differ from the unlit.
        const QImage lit = rig.panel.renderImage();
        rig.ext->fareViews().showNext();
        QVERIFY(rig.panel.renderImage() != lit);
    }

    // An IC file that cannot be used is said once at route setting, and so
    // is one cut short, whose complete stops are shown.
    void damagedIcFileIsReportedOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said"); // besides the file's name
        QTest::addColumn<QString>("showing"); // after the first view
        QTest::newRow("no stops") << "empty"
                                  << ""
                                  << "cash";
        QTest::newRow("folder") << "folder" << QStringLiteral("フォルダ") << "cash";
        QTest::newRow("FIFO") << "fifo" << QStringLiteral("名前付きパイプ") << "cash";
        QTest::newRow("cut short") << "cut" << QStringLiteral("途中で終わっています") << "ic";
    }
    // Puts route 41 in a folder of its own beside an IC file made here, so that file is the only
    // thing wrong. Whatever its state, the cash fares must still appear; only the cut file, with
    // complete stops left in it, gives an IC view.
    void damagedIcFileIsReportedOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        QFETCH(QString, showing);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(EXTENSION_FARES "/41.hy3"), dir.filePath("41.hy3")));
        const QString ic = dir.filePath("41ic.hy3");
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(ic));
        } else if (kind == "fifo") {
            // Opening a FIFO for reading normally waits until something opens it for writing.
            // Nothing does so here, so the kind of file has to be found out before it is opened,
            // or the test would hang.
            QCOMPARE(::mkfifo(QFile::encodeName(ic).constData(), 0644), 0);
        } else {
            // The IC file of route 40 serves as the source for route 41. Only its form matters for
            // the message and for the name of the view; no IC fare is compared.
            QFile source(QStringLiteral(EXTENSION_FARES "/40ic.hy3"));
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QByteArray whole = source.readAll();
            // This object goes out of scope at the end of the branch, which closes and flushes the
            // file before the rig reads it.
            QFile bad(ic);
            QVERIFY(bad.open(QIODevice::WriteOnly));
            // No stops, or the last stop without its last fares.
            bad.write(kind == "empty" ? QByteArray("\0\0", 2) : whole.left(whole.size() - 20));
        }
        ExtensionsRig rig;
        rig.options.fareFolder = dir.path();
        rig.set("icFare", "true");
        QVERIFY(rig.press(ControlPanelRig::keyRoute("41", "1")));
        QCOMPARE(interaction::messages().size(), 1);
        const QString text = interaction::messages()[0].toObject()["text"].toString();
        QVERIFY2(text.contains("41ic.hy3") && text.contains(said), qPrintable(text));
        QCOMPARE(rig.cellText(1), QStringLiteral("180"));
        // Without a usable IC file the cycle has only the cash view, so showNext() stays on it.
        rig.ext->fareViews().showNext();
        QCOMPARE(rig.extState()["showing"].toString(), showing);
        // Once: the next stop says nothing more.
        QVERIFY(rig.press({ "データ送り" }));
        QCOMPARE(interaction::messages().size(), 1);
    }

    // Route 42 has a child fare file, 42child.hy3, for its first two stops:
    // stop 1 90 and 150 yen (half the adult fares would be 130 and 160),
    // stop 2 100 and 160; stop 3 has none, so there half the adult fare.
    void childFaresFromTheirFile_data()
    {
        QTest::addColumn<QString>("childFare");
        QTest::addColumn<QStringList>("presses"); // after the route setting
        QTest::addColumn<int>("advance");
        QTest::addColumn<QString>("showing");
        QTest::addColumn<QStringList>("cells"); // 1 and 2
        const QStringList none;
        // With the setting off, the child file beside the route changes nothing: there is one
        // view, and showNext() stays on it.
        QTest::newRow("off: the adult fares, as the device")
            << "off" << none << 1 << "cash" << texts({ "250", "310" });
        QTest::newRow("alternate: adult first")
            << "alternate" << none << 0 << "cash" << texts({ "250", "310" });
        QTest::newRow("alternate: the file's child fares")
            << "alternate" << none << 1 << "child" << texts({ "90", "150" });
        QTest::newRow("only: the file's child fares")
            << "only" << none << 0 << "child" << texts({ "90", "150" });
        QTest::newRow("next stop from the file")
            << "only" << QStringList { "データ送り" } << 0 << "child" << texts({ "100", "160" });
        QTest::newRow("a stop the file lacks: half the adult fare")
            << "only" << QStringList { "データ送り", "データ送り" } << 0 << "child"
            << texts({ "150", "180" });
        // Stepping on and back shows stop 1 again with late night in force. The file's 90 and 150
        // become 180 and 300; they are child fares already, so the halving used for adult fares is
        // left out.
        QTest::newRow("late night: the file's fares doubled, not halved")
            << "alternate" << QStringList { "深夜料金", "データ送り", "データ戻し" } << 1 << "child"
            << texts({ "180", "300" });
    }
    // Runs one row on route 42. The fares tell the two sources apart: 90 and 150 can only come
    // from the file, since half of 250 and 310 would be 130 and 160.
    void childFaresFromTheirFile()
    {
        QFETCH(QString, childFare);
        QFETCH(QStringList, presses);
        QFETCH(int, advance);
        QFETCH(QString, showing);
        QFETCH(QStringList, cells);
        ExtensionsRig rig;
        rig.set("childFare", childFare);
        QVERIFY(rig.press(ControlPanelRig::keyRoute("42", "1")));
        QVERIFY(rig.press(presses));
        for (int i = 0; i < advance; ++i)
            rig.ext->fareViews().showNext();
        QCOMPARE(rig.extState()["showing"].toString(), showing);
        const QStringList shown = rig.cellTexts();
        QCOMPARE((QStringList { shown[0], shown[1] }), cells);
        // A stop missing from the child file is no damage, so falling back to half the adult fare
        // there says nothing.
        QVERIFY(interaction::messages().isEmpty());
    }

    // A child file with no stops gives one message, and the child view stays in use with fares
    // worked out from the adult ones: 250 gives 125, rounded up to 130, and 310 gives 155, rounded
    // up to 160.
    void damagedChildFileIsReportedOnce()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(EXTENSION_FARES "/42.hy3"), dir.filePath("42.hy3")));
        QFile bad(dir.filePath("42child.hy3"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray("\0\0", 2)); // no stops
        // The file object lives until the end of the test, so it is closed by hand; otherwise the
        // two bytes might still be in its buffer when the route is set.
        bad.close();
        ExtensionsRig rig;
        rig.options.fareFolder = dir.path();
        rig.set("childFare", "only");
        QVERIFY(rig.press(ControlPanelRig::keyRoute("42", "1")));
        QCOMPARE(interaction::messages().size(), 1);
        QVERIFY(interaction::messages()[0].toObject()["text"].toString().contains("42child.hy3"));
        // Half the adult fares, as without the file.
        QCOMPARE(rig.cellText(1), QStringLiteral("130"));
        QCOMPARE(rig.cellText(2), QStringLiteral("160"));
    }

    // Follows a request through its life: the first press lights the lamp and chimes once,
    // stepping forward or blanking ends it, and stepping back does not. The chime's file is looked
    // up at the request, so a new setting counts from the next one.
    void stopRequestLamp()
    {
        ExtensionsRig rig;
        auto *lamp = rig.panel.findChild<StopRequestLamp *>();
        QVERIFY(lamp && lamp->isHidden());
        const QImage dark = rig.panel.renderImage();
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        rig.ext->requestStop();
        QVERIFY(!lamp->isHidden());
        QVERIFY(rig.extState()["stopRequest"].toBool());
        QCOMPARE(rig.chimes.size(), 1);
        QCOMPARE(rig.chimes[0].file, QStringLiteral("bundled-chime.wav"));
        QCOMPARE(rig.chimes[0].alias, QStringLiteral("S4"));
        // Lit once: pressing again neither chimes nor changes anything.
        rig.ext->requestStop();
        QCOMPARE(rig.chimes.size(), 1);
        // データ戻し leaves it lit; データ送り turns it off.
        QVERIFY(rig.press({ "データ送り", "データ戻し" }));
        QVERIFY(!rig.extState()["stopRequest"].toBool());
        rig.ext->requestStop();
        QVERIFY(rig.press({ "データ戻し" }));
        QVERIFY(rig.extState()["stopRequest"].toBool());
        QVERIFY(rig.press({ "データ送り" }));
        QVERIFY(lamp->isHidden());

        rig.set("stopRequestChime", "/sounds/pinpon.wav");
        rig.ext->requestStop();
        QCOMPARE(rig.chimes.last().file, QStringLiteral("/sounds/pinpon.wav"));
        QVERIFY(rig.press({ "表示消去" }));
        QVERIFY(!rig.extState()["stopRequest"].toBool());
    }

    // With the voice on, the phrase is said once the chime has ended, and
    // only while the stop is still requested.
    void phraseAfterTheChime_data()
    {
        QTest::addColumn<QStringList>("settings"); // name=value
        QTest::addColumn<QStringList>("presses"); // before the chime ends
        QTest::addColumn<QStringList>("said");
        const QString phrase = QStringLiteral("次、止まります。");
        QTest::newRow("off: nothing, and the chime not waited for")
            << QStringList {} << QStringList {} << QStringList {};
        QTest::newRow("on: the default phrase")
            << QStringList { "stopRequestVoice=true" } << QStringList {} << QStringList { phrase };
        QTest::newRow("on: a phrase of the user's")
            << QStringList { "stopRequestVoice=true", "stopRequestPhrase=次、停車します。" } << QStringList {}
            << QStringList { QStringLiteral("次、停車します。") };
        QTest::newRow("a phrase alone does not turn it on")
            << QStringList { "stopRequestPhrase=次、停車します。" } << QStringList {} << QStringList {};
        QTest::newRow("data step before the chime ended")
            << QStringList { "stopRequestVoice=true" } << QStringList { "データ送り" } << QStringList {};
        QTest::newRow("blanked before the chime ended")
            << QStringList { "stopRequestVoice=true" } << QStringList { "表示消去" } << QStringList {};
        QTest::newRow("a data step and back: the request is over")
            << QStringList { "stopRequestVoice=true" } << QStringList { "データ送り", "データ戻し" }
            << QStringList {};
    }
    // The rig holds back what is to follow the chime until endChimes(), so the keys pressed in
    // between act as if the chime were still sounding.
    void phraseAfterTheChime()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, said);
        ExtensionsRig rig;
        for (const QString &s : settings)
            rig.set(qPrintable(s.section(u'=', 0, 0)), s.section(u'=', 1));
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        rig.ext->requestStop();
        QCOMPARE(rig.chimes.size(), 1);
        QVERIFY(rig.said.isEmpty()); // not before the chime has ended
        // Taken before the row's keys are pressed. With the voice on, something waits for the
        // chime even in the rows where nothing is said, because whether the request still stands
        // is decided only when the chime ends.
        QCOMPARE(rig.afterChimes.size(), settings.contains("stopRequestVoice=true") ? 1 : 0);
        QVERIFY(rig.press(presses));
        // After a step and back the same stop is on show again, but the step forward ended the
        // request, so the phrase must stay unsaid.
        rig.endChimes();
        QCOMPARE(rig.said, said);
    }

    // Opens the same dialog three times, so the pointer to its field stays valid and each opening
    // has to refill the field from the settings. An empty field accepted gives the default phrase,
    // and spaces around a typed phrase are dropped.
    void dialogSetsThePhrase()
    {
        ExtensionsRig rig;
        rig.ext->openDialog();
        ExtensionDialog &dialog = rig.ext->dialog();
        auto *phrase = dialog.findChild<QLineEdit *>(QStringLiteral("stopRequestPhrase"));
        QVERIFY(phrase);
        // The default phrase stands behind an empty field.
        QCOMPARE(phrase->text(), QString());
        QCOMPARE(phrase->placeholderText(), QStringLiteral("次、止まります。"));
        // It matters only with the voice on.
        QVERIFY(!phrase->isEnabled());
        dialog.findChild<QCheckBox *>(QStringLiteral("stopRequestVoice"))->setChecked(true);
        QVERIFY(phrase->isEnabled());
        dialog.accept();
        QVERIFY(rig.ext->settings().stopRequestVoice);
        QCOMPARE(rig.ext->settings().stopRequestPhrase, QStringLiteral("次、止まります。"));
        rig.ext->openDialog();
        phrase->setText(QStringLiteral(" 次、停車します。 "));
        dialog.accept();
        QCOMPARE(rig.ext->settings().stopRequestPhrase, QStringLiteral("次、停車します。"));
        // Its test says the phrase after the chime, as the key does.
        rig.ext->openDialog();
        QCOMPARE(phrase->text(), QStringLiteral("次、停車します。"));
        dialog.findChild<QPushButton *>(QStringLiteral("stopRequestTest"))->click();
        rig.endChimes();
        QCOMPARE(rig.said, QStringList { QStringLiteral("次、停車します。") });
        // Closes the dialog without applying anything; the phrase checked above was already in the
        // settings.
        dialog.reject();
    }

    // No stop can be requested over a blanked display, nor at the
    // terminus, where nothing would put the lamp out again.
    void noStopRequestWhereNoneCanBeMade_data()
    {
        QTest::addColumn<QStringList>("presses"); // after route 40 is set
        QTest::addColumn<QStringList>("after"); // from where a request works again
        QTest::newRow("blanked") << QStringList { "表示消去" } << QStringList { "表示消去" };
        QTest::newRow("terminus") << QStringList { "データ送り", "データ送り", "データ送り" }
                                  << QStringList { "データ戻し" };
    }
    // A refused request must leave no trace: no state, no lamp and no chime. The second half shows
    // that the refusal lasts only as long as its cause. Three steps from stop 1 reach the
    // terminus, stop 4, and one step back to stop 3 makes requests possible again.
    void noStopRequestWhereNoneCanBeMade()
    {
        QFETCH(QStringList, presses);
        QFETCH(QStringList, after);
        ExtensionsRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        QVERIFY(rig.press(presses));
        rig.ext->requestStop();
        QVERIFY(!rig.extState()["stopRequest"].toBool());
        QVERIFY(rig.panel.findChild<StopRequestLamp *>()->isHidden());
        QVERIFY(rig.chimes.isEmpty());
        QVERIFY(rig.press(after));
        rig.ext->requestStop();
        QVERIFY(rig.extState()["stopRequest"].toBool());
        QCOMPARE(rig.chimes.size(), 1);
    }

    // A zoom chosen on the panel is written at exit, not at every step.
    void zoomIsKeptAtExit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.ini");
        ExtensionsRig rig;
        rig.ext->load(path, path);
        rig.panel.setZoom(2);
        rig.panel.setZoom(2.5);
        // Two zoom steps have been made by now, and neither may have created the file.
        QVERIFY(!QFile::exists(path));
        QVERIFY(rig.ext->saveAtExit());
        const ext::SettingsFileLoad saved = ext::loadSettingsFile(path);
        QCOMPARE(saved.status, ext::SettingsFileLoad::Ok);
        QCOMPARE(saved.contents.settings.zoom, 2.5);
        // Nothing changed since: the exit leaves the file alone.
        QVERIFY(QFile::remove(path));
        QVERIFY(rig.ext->saveAtExit());
        QVERIFY(!QFile::exists(path));
    }

    // Compares whole renderings from before and after the request. The part above the lamp must be
    // identical, pixel for pixel, and the lamp's own rectangle must differ. No route is set, so
    // the lamp does not depend on one.
    void lampIsDrawnOnThePanel()
    {
        ExtensionsRig rig;
        const QImage dark = rig.panel.renderImage();
        rig.ext->requestStop();
        const QImage lit = rig.panel.renderImage();
        const QRect lamp = rig.panel.findChild<StopRequestLamp *>()->geometry();
        QCOMPARE(lit.copy(QRect(0, 0, 564, lamp.top())), dark.copy(QRect(0, 0, 564, lamp.top())));
        QVERIFY(lit.copy(lamp) != dark.copy(lamp));
        // A red-orange lamp.
        bool red = false;
        // One pixel of the right colour is enough, and both loops stop at it. The bounds are
        // inclusive because the bottom() and right() of a QRect are its last row and column.
        for (int y = lamp.top(); y <= lamp.bottom() && !red; ++y)
            for (int x = lamp.left(); x <= lamp.right() && !red; ++x) {
                const QColor c = lit.pixelColor(x, y);
                red = c.red() > 200 && c.green() < 120 && c.blue() < 80;
            }
        QVERIFY(red);
    }

    // Takes the user's way from a right click to the saved file: menu, entry, dialog, accept. The
    // menu must open without blocking, since sendEvent() has to return before the test can look at
    // it.
    void contextMenuOpensTheDialog()
    {
        QTemporaryDir dir;
        ExtensionsRig rig;
        rig.ext->load(dir.filePath("m.ini"), dir.filePath("m.ini"));
        QContextMenuEvent right(
            QContextMenuEvent::Mouse, QPoint(300, 200), rig.panel.mapToGlobal(QPoint(300, 200)));
        QApplication::sendEvent(&rig.panel, &right);
        QMenu *menu = rig.ext->contextMenu();
        QTRY_VERIFY(menu->isVisible());
        QAction *settings = menu->findChild<QAction *>(QStringLiteral("extensionSettings"));
        QVERIFY(settings);
        QCOMPARE(settings->text(), QStringLiteral("拡張設定..."));
        settings->trigger();
        // Triggering the action from code does not close the menu as a click on it would, so it is
        // hidden by hand before the dialog is used.
        menu->hide();
        ExtensionDialog &dialog = rig.ext->dialog();
        QTRY_VERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("拡張設定"));
        dialog.findChild<QCheckBox *>(QStringLiteral("paging"))->setChecked(true);
        dialog.findChild<QSpinBox *>(QStringLiteral("pagingSeconds"))->setValue(5);
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        QVERIFY(rig.ext->settings().paging);
        QCOMPARE(rig.ext->settings().pagingSeconds, 5);
        // Saved at once.
        const ext::SettingsFileLoad saved = ext::loadSettingsFile(dir.filePath("m.ini"));
        QCOMPARE(saved.status, ext::SettingsFileLoad::Ok);
        QVERIFY(saved.contents.settings.paging);
    }

    // The dialog's test button lights the lamp without a route being set, and it chimes again
    // while the lamp is already lit, where requestStop() would stay silent.
    void dialogTestLightsTheLamp()
    {
        ExtensionsRig rig;
        rig.ext->openDialog();
        auto *test = rig.ext->dialog().findChild<QPushButton *>(QStringLiteral("stopRequestTest"));
        QVERIFY(test);
        test->click();
        QVERIFY(rig.extState()["stopRequest"].toBool());
        // Each test chimes again, unlike the key.
        test->click();
        QCOMPARE(rig.chimes.size(), 2);
    }

    void dialogRefusesSharedKeys()
    {
        ExtensionsRig rig;
        ExtensionDialog &dialog = rig.ext->dialog();
        rig.ext->openDialog();
        auto *keys = dialog.findChild<QTableWidget *>(QStringLiteral("keys"));
        QVERIFY(keys);
        // Row 13 is the row of データ送り and column 1 holds its keys as text. A new row above it in
        // the table would make these tests edit another action.
        keys->item(13, 1)->setText(QStringLiteral("B")); // データ送り on 表示消去's key
        dialog.accept();
        // A refused entry keeps the dialog open with one message for each attempt, so the user can
        // correct it in place. The last attempt is accepted and reaches the settings as keys.next.
        QVERIFY(dialog.isVisible());
        QCOMPARE(interaction::messages().size(), 1);
        keys->item(13, 1)->setText(QStringLiteral("Nonsense"));
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(interaction::messages().size(), 2);
        keys->item(13, 1)->setText(QStringLiteral("Down"));
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(rig.ext->settings().text("keys.next"), QStringLiteral("Down"));
    }

    void dialogRefusesReservedKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("said"); // in the message
        QTest::newRow("F11") << "F11"
                             << "全画面表示";
        // One reserved key is enough to refuse the whole entry, even beside a key that is allowed.
        QTest::newRow("Tab") << "Space, Tab"
                             << "フォーカスの移動";
        QTest::newRow("Shift+Tab") << "Shift+Tab"
                                   << "フォーカスの移動";
        QTest::newRow("Ctrl+0") << "Ctrl+0"
                                << "等倍";
        QTest::newRow("Ctrl++") << "Ctrl++"
                                << "拡大";
        QTest::newRow("Ctrl+-") << "Ctrl+-"
                                << "縮小";
    }
    // The message must name both the use the key is reserved for and the action it was typed for.
    // The setting keeps its default keys, so a refused entry is not applied in part.
    void dialogRefusesReservedKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, said);
        ExtensionsRig rig;
        // Drops whatever was recorded earlier, so that the count of one below is the refusal
        // alone.
        interaction::clearRecords();
        ExtensionDialog &dialog = rig.ext->dialog();
        rig.ext->openDialog();
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("keys"));
        QVERIFY(table);
        table->item(13, 1)->setText(keys); // データ送り
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(interaction::messages().size(), 1);
        const QString text = interaction::messages()[0].toObject()["text"].toString();
        QVERIFY2(text.contains(said) && text.contains(QStringLiteral("データ送り")), qPrintable(text));
        QCOMPARE(rig.ext->settings().text("keys.next"), QStringLiteral("Space, Right"));
        dialog.reject();
    }

    void damagedSettingsFileIsIgnoredWithOneMessage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("paging=true\nchildFare=sometimes\n");
        f.close();
        ExtensionsRig rig;
        rig.ext->load(path, path);
        QCOMPARE(interaction::messages().size(), 1);
        QVERIFY(interaction::messages()[0].toObject()["text"].toString().contains(QStringLiteral("2 行目")));
        QVERIFY(!rig.ext->settings().paging);
        // Left as it was for the user to mend.
        QVERIFY(rig.ext->saveAtExit());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("paging=true\nchildFare=sometimes\n"));
    }

    // The first rig is closed at the end of its block, as a program that exits would be, and only
    // the file carries its stop to the second. The route number comes back as it was keyed in, 040
    // with its leading zero.
    void resumeReturnsToTheStopSilently()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.ini");
        {
            ExtensionsRig rig;
            rig.ext->load(path, path);
            rig.set("resume", "true");
            QVERIFY(rig.press(ControlPanelRig::keyRoute("040", "1")));
            QVERIFY(rig.press({ "データ送り", "データ送り", "ON2", "深夜料金" }));
            QVERIFY(rig.ext->saveAtExit());
        }
        ExtensionsRig rig;
        // Gives the step sound a file to play, so that the search for S2 at the end could find one
        // if resuming stepped aloud.
        rig.options.soundFiles[7] = QStringLiteral("step.wav");
        rig.ext->load(path, path);
        rig.set("resume", "true");
        rig.ext->resume();
        QVERIFY(rig.press({}));
        const QJsonObject state = rig.state();
        QCOMPARE(state["routeNo"].toString(), QStringLiteral("040"));
        // Rows count from 0, so two steps from the first stop give row 2, the third stop.
        QCOMPARE(state["curRow"].toInt(), 2);
        QCOMPARE(state["backlight"].toInt(), 2);
        QVERIFY(state["lateNight"].toBool());
        QCOMPARE(rig.stopName(), QStringLiteral("三番町"));
        QCOMPARE(rig.cellText(1), QStringLiteral("2767")); // late night on the resumed stop
        // The route setting's sound only; no stepping sounds on the way.
        for (const auto &sound : rig.sounds)
            QVERIFY(sound.alias != QStringLiteral("S2"));
    }

    // The file holds a last stop, but its settings are left at their defaults, with resume off.
    // Calling resume() must then load no route, so no rows are present, and must leave the
    // backlight at 0.
    void resumeOffStartsAsTheDevice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.ini");
        ext::SettingsFileContents c;
        c.lastStop = ext::ResumePoint { QStringLiteral("40"), QStringLiteral("1"), 2, 1, false };
        QVERIFY(ext::saveSettingsFile(path, c).ok());
        ExtensionsRig rig;
        rig.ext->load(path, path);
        rig.ext->resume();
        QVERIFY(rig.press({}));
        QCOMPARE(rig.state()["rowCount"].toInt(), 0);
        QCOMPARE(rig.state()["backlight"].toInt(), 0);
    }
};

// Supplies main(), which creates the application object the widgets need and runs the tests. The
// class is declared in a .cpp file, so the code moc generates for it has to be included after it,
// or the build fails at link time.
QTEST_MAIN(TestExtensionsPanel)
#include "tst_extensions_panel.moc"
