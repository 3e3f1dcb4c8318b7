#include "ExtensionsRig.h"
#include "controls/degit/M_Degit.h"
#include "core/clock/ProgramClock.h"
#include "core/extensions/PanelLamps.h"
#include "core/panel/PanelLayout.h"
#include "extensions/ExtensionDialog.h"
#include "extensions/PanelLampWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

// The four fare views on the panel, their order and times, the caption strip
// and the page indicator. The clock is virtual: each view's time is counted
// exactly.
namespace {

// Moves the virtual clock on while presses wait for it (the lamp test).
struct ClockPump {
    QTimer timer;
    ClockPump()
    {
        QObject::connect(&timer, &QTimer::timeout,
            [] { ProgramClock::instance().advanceTo(ProgramClock::instance().nowMs() + 10); });
        timer.start(0);
    }
};

// Presses while the clock moves on, then starts the stop's views afresh at
// the moment the presses are done, as a change of settings does.
bool pressed(ExtensionsRig &rig, const QStringList &presses)
{
    bool done = false;
    {
        ClockPump pump;
        done = rig.press(presses);
    }
    rig.ext->fareViews().restart(false);
    return done;
}

void advance(qint64 ms)
{
    ProgramClock::instance().advanceTo(ProgramClock::instance().nowMs() + ms);
}

QStringList firstTwo(const ExtensionsRig &rig)
{
    return rig.cellTexts().mid(0, 2);
}

} // namespace

class TestFareCycle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ProgramClock::instance().makeVirtual(); }

    // Route 42: stop 1 has adult 250 and 310, child (its child file) 90 and
    // 150, IC 240 and 300, child IC (its child IC file) 80 and 140; stop 3
    // has IC 280 and 340 and neither child file.
    void fourViews_data()
    {
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<QString>("childFare");
        QTest::addColumn<int>("steps"); // データ送り after the route setting
        QTest::addColumn<QStringList>("shown"); // kind:cell1:cell2, one per view
        QTest::newRow("the default order")
            << "cash, child, ic, childIc"
            << "alternate" << 0
            << QStringList { "cash:250:310", "child:90:150", "ic:240:300", "childIc:80:140", "cash:250:310" };
        QTest::newRow("an order of the user's")
            << "childIc, ic, child, cash"
            << "alternate" << 0
            << QStringList { "childIc:80:140", "ic:240:300", "child:90:150", "cash:250:310" };
        QTest::newRow("no child files: half the adult and IC fares")
            << "cash, child, ic, childIc"
            << "alternate" << 2
            << QStringList { "cash:290:350", "child:150:180", "ic:280:340", "childIc:140:170" };
        QTest::newRow("child only: child cash and child IC")
            << "ic, childIc, cash, child"
            << "only" << 0 << QStringList { "childIc:80:140", "child:90:150", "childIc:80:140" };
    }
    void fourViews()
    {
        QFETCH(QString, cycle);
        QFETCH(QString, childFare);
        QFETCH(int, steps);
        QFETCH(QStringList, shown);
        ExtensionsRig rig;
        rig.set("childFare", childFare);
        rig.set("icFare", "true");
        rig.set("fareCycle", cycle);
        QVERIFY(pressed(rig, ControlPanelRig::keyRoute("42", "1")));
        for (int i = 0; i < steps; ++i)
            QVERIFY(pressed(rig, { "データ送り" }));
        auto *lamps = rig.panel.findChild<FareKindLamps *>();
        for (int i = 0; i < shown.size(); ++i) {
            if (i > 0)
                rig.ext->fareViews().showNext();
            const QStringList want = shown[i].split(u':');
            QCOMPARE(rig.extState()["showing"].toString(), want[0]);
            QCOMPARE(firstTwo(rig), want.mid(1));
            // Both lamps light for child IC fares.
            QCOMPARE(lamps->childLit(), want[0].startsWith("child"));
            QCOMPARE(lamps->icLit(), want[0] == "ic" || want[0] == "childIc");
        }
        QVERIFY(interaction::messages().isEmpty());
    }

    // Each view stays its own time; a view without one the alternating time.
    void viewsStayTheirOwnTime()
    {
        ExtensionsRig rig;
        rig.set("childFare", "alternate");
        rig.set("icFare", "true");
        rig.set("alternateSeconds", "4");
        rig.set("fareCycle", "cash:2, child:6, ic, childIc:1");
        QVERIFY(pressed(rig, ControlPanelRig::keyRoute("42", "1")));
        const struct {
            int ms;
            const char *showing;
        } steps[] = { { 1999, "cash" }, { 1, "child" }, { 5999, "child" }, { 1, "ic" }, { 3999, "ic" },
            { 1, "childIc" }, { 999, "childIc" }, { 1, "cash" } };
        for (const auto &step : steps) {
            advance(step.ms);
            QCOMPARE(rig.extState()["showing"].toString(), QString::fromLatin1(step.showing));
        }
    }

    // A child IC file that cannot be read is said once; half the IC fares
    // stand.
    void damagedChildIcFileIsReportedOnce()
    {
        QTemporaryDir dir;
        for (const char *name : { "42.hy3", "42ic.hy3" })
            QVERIFY(QFile::copy(QStringLiteral(EXTENSION_FARES "/") + name, dir.filePath(name)));
        QFile bad(dir.filePath("42icchild.hy3"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray("\0\0", 2)); // no stops
        bad.close();
        ExtensionsRig rig;
        rig.options.fareFolder = dir.path();
        rig.set("childFare", "only");
        rig.set("icFare", "true");
        rig.set("fareCycle", "childIc, cash, child, ic");
        QVERIFY(pressed(rig, ControlPanelRig::keyRoute("42", "1")));
        QCOMPARE(interaction::messages().size(), 1);
        QVERIFY(interaction::messages()[0].toObject()["text"].toString().contains("42icchild.hy3"));
        QCOMPARE(rig.extState()["showing"].toString(), QStringLiteral("childIc"));
        QCOMPARE(firstTwo(rig), (QStringList { "120", "150" }));
        QVERIFY(pressed(rig, { "データ送り" }));
        QCOMPARE(interaction::messages().size(), 1);
    }

    // The strip names the view in place of the lamps; the page indicator
    // counts the pages of the fares shown.
    void captionStrip_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("advance");
        QTest::addColumn<QString>("caption"); // empty: no strip
        QTest::addColumn<QString>("page"); // empty: no indicator
        QTest::addColumn<bool>("lamps");
        const QStringList both { "childFare=alternate", "icFare=true" };
        QTest::newRow("lamps by default") << both << 0 << ""
                                          << "" << true;
        QTest::newRow("strip: adult cash") << both + QStringList { "fareCaption=strip" } << 0 << "大人現金"
                                           << "" << false;
        QTest::newRow("strip: child IC") << both + QStringList { "fareCaption=strip" } << 3 << "小児IC"
                                         << "" << false;
        QTest::newRow("strip with nothing to name") << QStringList { "fareCaption=strip" } << 0 << ""
                                                    << "" << false;
        QTest::newRow("indicator: first of seven pages")
            << QStringList { "paging=true", "pageIndicator=true" } << 0 << ""
            << "1/7" << false;
        QTest::newRow("indicator: second page")
            << QStringList { "paging=true", "pageIndicator=true" } << 1 << ""
            << "2/7" << false;
        QTest::newRow("indicator off") << QStringList { "paging=true" } << 1 << ""
                                       << "" << false;
        QTest::newRow("indicator without paging") << QStringList { "pageIndicator=true" } << 0 << ""
                                                  << "" << false;
        QTest::newRow("strip and indicator: child page 2")
            << both + QStringList { "fareCaption=strip", "paging=true", "pageIndicator=true" } << 8
            << "小児現金"
            << "2/7" << false;
        QTest::newRow("indicator: the IC fares' own pages")
            << both + QStringList { "fareCaption=strip", "paging=true", "pageIndicator=true" } << 14
            << "大人IC"
            << "1/2" << false;
    }
    void captionStrip()
    {
        QFETCH(QStringList, settings);
        QFETCH(int, advance);
        QFETCH(QString, caption);
        QFETCH(QString, page);
        QFETCH(bool, lamps);
        ExtensionsRig rig;
        for (const QString &s : settings)
            rig.set(qPrintable(s.section(u'=', 0, 0)), s.section(u'=', 1));
        QVERIFY(pressed(rig, ControlPanelRig::keyRoute("40", "1")));
        for (int i = 0; i < advance; ++i)
            rig.ext->fareViews().showNext();
        auto *strip = rig.panel.findChild<FareCaptionStrip *>();
        QVERIFY(strip);
        QCOMPARE(strip->stripShown() ? strip->caption() : QString(), caption);
        QCOMPARE(strip->pageText(), page);
        QCOMPARE(strip->isVisible() || !strip->isHidden(), !caption.isEmpty() || !page.isEmpty());
        auto *kindLamps = rig.panel.findChild<FareKindLamps *>();
        QCOMPARE(!kindLamps->isHidden(), lamps);
    }

    // Drawn on the panel, lit as the lamps are, in a box no smaller than a
    // ticket label; gone over a blanked display.
    void stripIsDrawn()
    {
        ExtensionsRig rig;
        rig.set("childFare", "alternate");
        QVERIFY(pressed(rig, ControlPanelRig::keyRoute("40", "1")));
        const QImage lamps = rig.panel.renderImage();
        rig.set("fareCaption", "strip");
        const QImage adult = rig.panel.renderImage();
        const QRect area = panellamps::captionStripRect();
        const QRect label = twips::toPixels(panellayout::ticketLabel(1));
        QVERIFY(area.width() >= label.width() && area.height() >= label.height());
        QVERIFY(panellamps::pageIndicatorRect().height() >= label.height());
        QVERIFY(!area.intersects(panellamps::stopRequestLampRect()));
        QVERIFY(!panellamps::pageIndicatorRect().intersects(panellamps::stopRequestLampRect()));
        QVERIFY(!area.intersects(panellamps::pageIndicatorRect()));
        QVERIFY(adult.copy(area) != lamps.copy(area));
        bool amber = false;
        for (int y = area.top(); y <= area.bottom() && !amber; ++y)
            for (int x = area.left(); x <= area.right() && !amber; ++x) {
                const QColor c = adult.pixelColor(x, y);
                amber = c.red() > 200 && c.green() > 140 && c.blue() < 90;
            }
        QVERIFY(amber);
        rig.ext->fareViews().showNext();
        QVERIFY(rig.panel.renderImage().copy(area) != adult.copy(area));
        QVERIFY(pressed(rig, { "表示消去" }));
        QVERIFY(rig.panel.findChild<FareCaptionStrip *>()->isHidden());
    }

    // With the digits' colour telling the views apart, each view lights its
    // digits in its colour, adult cash fares in the cells' own; the lamps
    // and the strip stay away.
    void digitColours()
    {
        ExtensionsRig rig;
        rig.set("childFare", "alternate");
        rig.set("icFare", "true");
        rig.set("fareCaption", "colour");
        QVERIFY(pressed(rig, ControlPanelRig::keyRoute("42", "1")));
        const OleColor own = rig.panel.Degit(1)->degitForeColor();
        const auto lit
            = [&rig](int cell) { return olecolor::toQColor(rig.panel.Degit(cell)->degitForeColor()); };
        QVERIFY(rig.panel.findChild<FareKindLamps *>()->isHidden());
        QVERIFY(rig.panel.findChild<FareCaptionStrip *>()->isHidden());
        const QImage adult = rig.panel.renderImage();
        for (const ext::FareKind kind : { ext::FareKind::Child, ext::FareKind::Ic, ext::FareKind::ChildIc }) {
            rig.ext->fareViews().showNext();
            QCOMPARE(rig.ext->fareViews().current().kind, kind);
            QCOMPARE(lit(1), *ext::digitColourOf(kind));
            QCOMPARE(lit(24), *ext::digitColourOf(kind));
            QVERIFY(olecolor::fromQColor(lit(1)) != own);
        }
        // Drawn so: child IC digits are pink, which no adult digit is.
        const auto pink = [](const QImage &image, const QRect &area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() > 200 && c.green() < 170 && c.blue() > 150)
                        return true;
                }
            return false;
        };
        const QRect cell = rig.panel.Degit(1)->geometry();
        QVERIFY(pink(rig.panel.renderImage(), cell));
        QVERIFY(!pink(adult, cell));
        rig.ext->fareViews().showNext();
        QCOMPARE(rig.panel.Degit(1)->degitForeColor(), own);
        QCOMPARE(rig.panel.renderImage(), adult);

        // Blanking and the next stop give the cells their own colour back.
        rig.ext->fareViews().showNext();
        QVERIFY(pressed(rig, { "表示消去" }));
        QCOMPARE(rig.panel.Degit(1)->degitForeColor(), own);
        QVERIFY(pressed(rig, { "表示消去" }));
        rig.ext->fareViews().showNext();
        QVERIFY(pressed(rig, { "データ送り" }));
        QCOMPARE(rig.panel.Degit(5)->degitForeColor(), own);
        // Colours the options give while a view shows its own are the
        // cells' own from then on.
        rig.ext->fareViews().showNext();
        const OleColor chosen = olecolor::fromQColor(QColor(0xff, 0x20, 0x20));
        for (int i = 1; i <= 24; ++i)
            rig.panel.Degit(i)->setDegitForeColor(chosen);
        rig.ext->optionsApplied();
        QCOMPARE(rig.panel.Degit(1)->degitForeColor(), chosen); // adult cash shown again
        rig.ext->fareViews().showNext();
        QCOMPARE(lit(1), *ext::digitColourOf(ext::FareKind::Child));
        rig.set("fareCaption", "lamps");
        QCOMPARE(rig.panel.Degit(1)->degitForeColor(), chosen);
        QCOMPARE(rig.ext->fareViews().current().kind, ext::FareKind::Cash);
    }

    // The 表示 page orders the views, gives each its time and chooses the
    // strip and the indicator.
    void dialogSetsTheCycle()
    {
        ExtensionsRig rig;
        rig.ext->openDialog();
        ExtensionDialog &dialog = rig.ext->dialog();
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("fareCycle"));
        QVERIFY(table);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("大人現金"));
        QCOMPARE(table->item(3, 0)->text(), QStringLiteral("小児IC"));
        dialog.findChild<QSpinBox *>(QStringLiteral("seconds.childIc"))->setValue(7);
        table->selectRow(3);
        dialog.findChild<QPushButton *>(QStringLiteral("fareCycleUp"))->click();
        dialog.findChild<QPushButton *>(QStringLiteral("fareCycleUp"))->click();
        table->selectRow(0);
        dialog.findChild<QPushButton *>(QStringLiteral("fareCycleDown"))->click();
        // Up from the top and down from the bottom leave the order alone.
        table->selectRow(3);
        dialog.findChild<QPushButton *>(QStringLiteral("fareCycleDown"))->click();
        dialog.findChild<QComboBox *>(QStringLiteral("fareCaption"))->setCurrentIndex(1);
        dialog.findChild<QCheckBox *>(QStringLiteral("pageIndicator"))->setChecked(true);
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(rig.ext->settings().text("fareCycle"), QStringLiteral("childIc:7, cash, child, ic"));
        QCOMPARE(rig.ext->settings().fareCaption, ext::FareCaption::Strip);
        QVERIFY(rig.ext->settings().pageIndicator);
        // Shown again as chosen.
        rig.ext->openDialog();
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("小児IC"));
        QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("seconds.childIc"))->value(), 7);
        QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("seconds.cash"))->value(), 0);
        dialog.reject();
    }
};

QTEST_MAIN(TestFareCycle)
#include "tst_fare_cycle.moc"
