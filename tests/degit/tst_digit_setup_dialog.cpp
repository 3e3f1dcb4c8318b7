// The digit setup dialog of the resource library and its call Call_dlg100.
#include "reslib/DigitSetupDialog.h"
#include "reslib/Interaction.h"
#include "support/DialogDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

// Checks the dialog both directly, by its named child widgets, and through Call_dlg100, which
// takes the number of positions plus three values it reads and writes back. The call returns 1
// when confirmed and 0 when cancelled, and headless it confirms what it was given. init() empties
// the record of dialogs so that one test can count its own, and cleanup() leaves headless mode so
// that later tests get a real dialog to click in.
class TestDigitSetupDialog : public QObject {
    Q_OBJECT
private slots:
    void init() { interaction::clearRecords(); }
    void cleanup() { interaction::setHeadless(false); }

    void headlessConfirmsTheValuesShown_data()
    {
        QTest::addColumn<int>("keta");
        QTest::addColumn<int>("zeroMode");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("fillZero");
        QTest::newRow("defaults") << 4 << 0 << 0 << 0;
        QTest::newRow("all set") << 4 << 3 << 3 << 4;
        QTest::newRow("two positions") << 2 << 2 << 1 << 2;
        // The highest values that 15 positions allow: a shift of 15 - 1 = 14 and a fill of 15.
        QTest::newRow("fifteen positions") << 15 << 1 << 14 << 15;
        // The list holds 0 to 3, so -1 matches no entry, yet it must come back unchanged.
        QTest::newRow("a zero mode outside the list") << 4 << -1 << 1 << 1;
    }
    void headlessConfirmsTheValuesShown()
    {
        QFETCH(int, keta);
        QFETCH(int, zeroMode);
        QFETCH(int, shift);
        QFETCH(int, fillZero);
        interaction::setHeadless(true);
        // Call_dlg100 writes its answer into its arguments, so copies keep the row's values for
        // the comparison.
        int z = zeroMode, s = shift, f = fillZero;
        QCOMPARE(Call_dlg100(nullptr, keta, z, s, f), 1);
        QCOMPARE(z, zeroMode);
        QCOMPARE(s, shift);
        QCOMPARE(f, fillZero);
        QCOMPARE(interaction::dialogs().size(), 1);
        QCOMPARE(interaction::dialogs().at(0).toString(), QString::fromUtf8("デジタル部品の設定"));
    }

    void showsKetaAndLimitsTheChoice()
    {
        DigitSetupDialog dialog(nullptr, 6, 2, 1, 3);
        QCOMPARE(dialog.findChild<QLabel *>("lblKeta")->text(), QString::fromUtf8("6 桁"));
        auto *zeroMode = dialog.findChild<QComboBox *>("cboZeroMode");
        QCOMPARE(zeroMode->count(), 4);
        QCOMPARE(zeroMode->currentIndex(), 2);
        for (int i = 0; i < 4; ++i) {
            // Index and stored number agree, which lets the other tests pick a zero mode with
            // setCurrentIndex.
            QCOMPARE(zeroMode->itemData(i).toInt(), i);
            QVERIFY(zeroMode->itemText(i).startsWith(QString::number(i)));
        }
        auto *shift = dialog.findChild<QSpinBox *>("spnShift");
        QCOMPARE(shift->minimum(), 0);
        // With 6 positions the shift ends at 5, one short of the width, while the fill may take
        // all 6.
        QCOMPARE(shift->maximum(), 5);
        QCOMPARE(shift->value(), 1);
        auto *fillZero = dialog.findChild<QSpinBox *>("spnFillZero");
        QCOMPARE(fillZero->minimum(), 0);
        QCOMPARE(fillZero->maximum(), 6);
        QCOMPARE(fillZero->value(), 3);
        QVERIFY(dialog.findChild<QPushButton *>("cmdOK"));
        QVERIFY(dialog.findChild<QPushButton *>("cmdCancel"));
    }

    void cancelGivesBackTheValues()
    {
        whenDialogOpens<DigitSetupDialog>([](DigitSetupDialog *d) {
            d->findChild<QComboBox *>("cboZeroMode")->setCurrentIndex(3);
            d->findChild<QSpinBox *>("spnShift")->setValue(2);
            QTest::mouseClick(d->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        });
        // These differ from the 3 and 2 picked in the dialog, so a choice that leaked through a
        // cancel would show.
        int z = 1, s = 0, f = 2;
        QCOMPARE(Call_dlg100(nullptr, 4, z, s, f), 0);
        QCOMPARE(z, 1);
        QCOMPARE(s, 0);
        QCOMPARE(f, 2);
    }

    void okGivesTheChoice()
    {
        whenDialogOpens<DigitSetupDialog>([](DigitSetupDialog *d) {
            d->findChild<QComboBox *>("cboZeroMode")->setCurrentIndex(2);
            d->findChild<QSpinBox *>("spnShift")->setValue(1);
            d->findChild<QSpinBox *>("spnFillZero")->setValue(3);
            QTest::mouseClick(d->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        });
        int z = 0, s = 0, f = 0;
        QCOMPARE(Call_dlg100(nullptr, 4, z, s, f), 1);
        QCOMPARE(z, 2);
        QCOMPARE(s, 1);
        QCOMPARE(f, 3);
    }

    void choiceStaysInsideThePositions()
    {
        whenDialogOpens<DigitSetupDialog>([](DigitSetupDialog *d) {
            // A spin box clips to its range: with 3 positions the 9 becomes 2 for the shift and 3
            // for the fill.
            d->findChild<QSpinBox *>("spnShift")->setValue(9);
            d->findChild<QSpinBox *>("spnFillZero")->setValue(9);
            QTest::mouseClick(d->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        });
        int z = 0, s = 0, f = 0;
        QCOMPARE(Call_dlg100(nullptr, 3, z, s, f), 1);
        QCOMPARE(s, 2);
        QCOMPARE(f, 3);
    }
};

QTEST_MAIN(TestDigitSetupDialog)
#include "tst_digit_setup_dialog.moc"
