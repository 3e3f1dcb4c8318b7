// The digit cell control: what it shows, its size, double-clicks and the
// setup dialog opened through ShowSetDlg.
#include "DegitTestSupport.h"
#include "controls/degit/M_Degit.h"
#include "reslib/DigitSetupDialog.h"
#include "reslib/Interaction.h"
#include "support/DialogDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

// Drives an M_Degit cell the way a host would, through its setters, geometry, mouse and setup
// dialog, and reads the outcome back from image(), shownText() and size(). ShowSetDlg ends in
// three ways here: answered headless, cancelled or confirmed. The headless switch outlives a
// single test, so cleanup() turns it off and the tests that click in a real dialog can follow in
// any order.
class TestDegitWidget : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { interaction::setHeadless(false); }

    void showsTheCellsBitmap()
    {
        M_Degit cell;
        cell.setValue(305);
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        // Images compare equal only in the same format, so the grab is turned into RGB32 first.
        QImage shown = cell.grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        QCOMPARE(shown.size(), QSize(52, 20));
        QCOMPARE(shown, cell.image());
    }

    void takesTheSizeOfTheCell_data()
    {
        QTest::addColumn<int>("keta");
        QTest::addColumn<int>("degitSize");
        QTest::addColumn<QSize>("size");
        // The width is the number of positions times the width of one: 4 x 13 = 52 and 2 x 13 = 26
        // in class 0, 15 x 19 = 285 in class 2, 3 x 11 = 33 in class 3.
        QTest::newRow("default") << 4 << 0 << QSize(52, 20);
        QTest::newRow("clock cell") << 2 << 0 << QSize(26, 20);
        QTest::newRow("fifteen, class 2") << 15 << 2 << QSize(285, 29);
        QTest::newRow("class 3") << 3 << 3 << QSize(33, 15);
    }
    void takesTheSizeOfTheCell()
    {
        QFETCH(int, keta);
        QFETCH(int, degitSize);
        QFETCH(QSize, size);
        M_Degit cell;
        QCOMPARE(cell.size(), QSize(52, 20));
        cell.setKeta(keta);
        cell.setDegitSize(degitSize);
        QCOMPARE(cell.size(), size);
        QCOMPARE(cell.image().size(), size);
    }

    void restoredKetaKeepsTheDesignSize()
    {
        M_Degit cell;
        // Unlike setKeta(2), which narrows the cell to 26 pixels, restoring the property leaves
        // the width at 52.
        cell.restoreDesign({ { "keta", 2 } });
        QCOMPARE(cell.keta(), 2);
        QCOMPARE(cell.size(), QSize(52, 20));
    }

    void hostPlacementResizesTheBitmap()
    {
        M_Degit cell;
        cell.setValue(8);
        cell.setGeometry(10, 10, 26, 20);
        QCOMPARE(cell.cell().pixelSize(), QSize(26, 20));
        QCOMPARE(cell.image().size(), QSize(26, 20));
        // At 15 twips a pixel, 26 x 20 pixels make 390 x 300 twips.
        QCOMPARE(cell.cell().sizeTwips(), QSize(390, 300));
    }

    void doubleClickRaisesDblClick()
    {
        M_Degit cell;
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        QSignalSpy spy(&cell, &M_Degit::DblClick);
        QTest::mouseDClick(&cell, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(spy.count(), 1);
    }

    void showSetDlgHeadless()
    {
        interaction::setHeadless(true);
        M_Degit cell;
        cell.setZeroMode(3);
        cell.setFillZero(2);
        // With zero mode 3 and a fill of 2 the empty value is shown as two zeros.
        cell.setValue(QString());
        QCOMPARE(cell.shownText(), QString("00"));
        cell.setShift(1); // not drawn yet
        QCOMPARE(cell.ShowSetDlg(), 1);
        QCOMPARE(cell.zeroMode(), 3);
        QCOMPARE(cell.shift(), 1);
        QCOMPARE(cell.fillZero(), 2);
        QCOMPARE(cell.shownText(), QString("00 ")); // redrawn after the dialog
    }

    void showSetDlgCancelStillRedraws()
    {
        M_Degit cell;
        cell.setValue(7);
        cell.setShift(2);
        QCOMPARE(cell.shownText(), QString("7"));
        // This has to be set up before ShowSetDlg, which returns only once the dialog has its
        // answer.
        whenDialogOpens<DigitSetupDialog>([](DigitSetupDialog *d) {
            d->findChild<QComboBox *>("cboZeroMode")->setCurrentIndex(1);
            QTest::mouseClick(d->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        });
        QCOMPARE(cell.ShowSetDlg(), 0);
        // The 1 picked in the dialog is dropped; the shift of 2 set beforehand stays and now adds
        // two blanks on the right.
        QCOMPARE(cell.zeroMode(), 0);
        QCOMPARE(cell.shift(), 2);
        QCOMPARE(cell.shownText(), QString("7  "));
    }

    void showSetDlgConfirmed()
    {
        M_Degit cell;
        cell.setValue(-1);
        whenDialogOpens<DigitSetupDialog>([](DigitSetupDialog *d) {
            d->findChild<QComboBox *>("cboZeroMode")->setCurrentIndex(2);
            d->findChild<QSpinBox *>("spnFillZero")->setValue(3);
            QTest::mouseClick(d->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        });
        QCOMPARE(cell.ShowSetDlg(), 1);
        QCOMPARE(cell.zeroMode(), 2);
        QCOMPARE(cell.fillZero(), 3);
        // Under zero mode 2 with a fill of 3 the value -1 comes out as three zeros.
        QCOMPARE(cell.shownText(), QString("000"));
        QVERIFY(!cell.cell().changedProperties().contains("ZeroMode"));
    }
};

QTEST_MAIN(TestDegitWidget)
#include "tst_degit_widget.moc"
