/*
 * Runs SetModelDefaults on a model and a panel that start with other values, and checks them both
 * inside the applier's two steps and afterwards. The StepApplier is built on the same model and
 * panel, so its lambdas see the state at the moment of each step.
 */
#include "core/options/OptionsModel.h"
#include "options/ModelDefaults.h"
#include "options/PanelApplier.h"
#include "panel/Form1.h"

#include <QTest>
#include <functional>

namespace {

// The applier's two steps, replaced by checks of what holds at each.
struct StepApplier : PanelApplier {
    using PanelApplier::PanelApplier;
    std::function<void()> shown, applied;
    void syncDialog() override { shown(); }
    void applyOptions() override { applied(); }
};

} // namespace

// The model's start-up defaults.
class TestModelDefaults : public QObject {
    Q_OBJECT
private slots:
    void setsTheDefaultsThenApplies()
    {
        OptionsModel options;
        options.showTicketNumbers = 0; // as the dialog's design has them
        options.ticketNumberColors = { 0x008000, 0x00C000, 0xC0FFC0 };
        Form1 panel;
        // A blue picture goes into slot 1 and onto the panel, so the built-in checks below cannot
        // pass on what was there before.
        QImage other(2, 2, QImage::Format_RGB32);
        other.fill(Qt::blue);
        panel.setImgRes(1, PanelPicture::fromImage(other));
        panel.setPicture(PanelPicture::fromImage(other));

        QStringList steps;
        StepApplier applier(options, panel);
        // Both functions are set before the call, as an empty std::function throws when called.
        applier.shown = [&] {
            steps << "options shown";
            QCOMPARE(options.showTicketNumbers, 1);
            QCOMPARE(options.ticketNumberColors[0], OleColor(16777215));
            QCOMPARE(options.ticketNumberColors[1], OleColor(12648384));
            // Red is in the low byte: 8438015 is 0x80C0FF, so red 255, green 192, blue 128.
            QCOMPARE(options.ticketNumberColors[2], OleColor(8438015));
        };
        applier.applied = [&] {
            steps << "applied";
            QVERIFY(panel.picture().isBuiltIn()); // the pictures are in place before
        };
        SetModelDefaults(options, panel, applier);
        QCOMPARE(steps, QStringList({ "options shown", "applied" }));
        QVERIFY(panel.picture() == panel.imgRes(0));
        QVERIFY(panel.imgRes(0).isBuiltIn());
        QVERIFY(panel.imgRes(1) == panel.imgRes(0));
        QVERIFY(panel.imgRes(2) == panel.imgRes(0));
    }
};

QTEST_MAIN(TestModelDefaults)
#include "tst_model_defaults.moc"
