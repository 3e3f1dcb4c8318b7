/*
 * Builds a fresh Form1 in each test and compares its child widgets with fixed expected values:
 * place, caption, font, stacking order, window flags and icon. The table-driven tests pair a _data
 * method, whose rows Qt Test feeds in one at a time, with the method of the same name that fetches
 * the columns. Controls are reached either by object name or through the form's indexed accessors,
 * and one test ties the two together. QTEST_MAIN supplies the QApplication that must exist before
 * a widget can be built.
 */
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "panel/Form1.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

// The panel window's controls, where the device's design puts them.
class TestForm1Layout : public QObject {
    Q_OBJECT
private slots:
    void geometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("hidden");
        const int cellX[3][8]
            = { { 83, 141, 198, 256, 314, 371, 429, 487 }, { 83, 141, 198, 256, 314, 371, 429, 487 },
                  // 2110, 2975, 4705, 5570, 7300 twips round onto the other rows' columns
                  { 83, 141, 198, 256, 314, 371, 429, 487 } };
        const int cellY[3] = { 40, 78, 116 };
        // Labels need their own columns: at indexes 4, 6 and 7 they sit one pixel left of the
        // cells (313 against 314, 428 against 429, 486 against 487).
        const int labelX[8] = { 83, 141, 198, 256, 313, 371, 428, 486 };
        const int labelY[3] = { 25, 63, 100 };
        for (int k = 1; k <= 24; ++k) {
            // k counts from 1, so it is shifted before the split into rows of eight: k = 9 gives
            // row 1, col 0, and k = 24 gives row 2, col 7.
            const int row = (k - 1) / 8, col = (k - 1) % 8;
            const QString cell = QStringLiteral("Degit(%1)").arg(k);
            const QString label = QStringLiteral("lblSeiriNum(%1)").arg(k);
            QTest::newRow(qPrintable(cell)) << cell << QRect(cellX[row][col], cellY[row], 52, 20) << false;
            QTest::newRow(qPrintable(label)) << label << QRect(labelX[col], labelY[row], 52, 16) << false;
        }
        // Hidden controls still have an exact place, so moving one fails here although it can't be
        // seen on the panel.
        QTest::newRow("Degit(0)") << "Degit(0)" << QRect(140, 2, 52, 20) << true;
        QTest::newRow("lblSeiriNum(0)") << "lblSeiriNum(0)" << QRect(79, 3, 52, 16) << true;
        QTest::newRow("TimeDegit(0)") << "TimeDegit(0)" << QRect(363, 2, 26, 20) << true;
        QTest::newRow("TimeDegit(1)") << "TimeDegit(1)" << QRect(390, 2, 26, 20) << true;
        QTest::newRow("ChimeiCtl") << "ChimeiCtl" << QRect(28, 20, 35, 192) << false;
    }
    void geometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(bool, hidden);
        Form1 form;
        auto *w = form.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        // geometry() is relative to the parent, so the rectangles are window coordinates only
        // while the control is a direct child of the form.
        QCOMPARE(w->parentWidget(), &form);
        QCOMPARE(w->geometry(), rect);
        // The form is never shown here, so isVisible() would be false for every control;
        // isHidden() tells an explicit hide from a window that is not up yet.
        QCOMPARE(w->isHidden(), hidden);
    }

    void accessorsReturnTheNamedControls()
    {
        Form1 form;
        for (int k = 0; k <= 24; ++k) {
            QCOMPARE(form.Degit(k)->objectName(), QStringLiteral("Degit(%1)").arg(k));
            QCOMPARE(form.lblSeiriNum(k)->objectName(), QStringLiteral("lblSeiriNum(%1)").arg(k));
        }
        QCOMPARE(form.TimeDegit(0)->objectName(), QStringLiteral("TimeDegit(0)"));
        QCOMPARE(form.TimeDegit(1)->objectName(), QStringLiteral("TimeDegit(1)"));
        QCOMPARE(form.ChimeiCtl()->objectName(), QStringLiteral("ChimeiCtl"));
        QCOMPARE(form.Timer1()->objectName(), QStringLiteral("Timer1"));
        // An index outside the range must give a null pointer. The last valid index is 24 for
        // cells and labels and 1 for TimeDegit.
        QCOMPARE(form.Degit(25), nullptr);
        QCOMPARE(form.Degit(-1), nullptr);
        QCOMPARE(form.lblSeiriNum(25), nullptr);
        QCOMPARE(form.TimeDegit(2), nullptr);
    }

    void labelCaptions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0, hidden") << 0 << QStringLiteral("１");
        QTest::newRow("1") << 1 << QStringLiteral("１");
        QTest::newRow("8") << 8 << QStringLiteral("８");
        // Captions don't run on from 8 to 9: from the second row on, the first digit is the row
        // counted from 0 and the second the column counted from 1. Index 20 is row 2, column 4,
        // hence 24.
        QTest::newRow("9 opens the second row") << 9 << QStringLiteral("１１");
        QTest::newRow("16") << 16 << QStringLiteral("１８");
        QTest::newRow("17 opens the third row") << 17 << QStringLiteral("２１");
        QTest::newRow("20") << 20 << QStringLiteral("２４");
        QTest::newRow("24") << 24 << QStringLiteral("２８");
    }
    void labelCaptions()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        Form1 form;
        QCOMPARE(form.lblSeiriNum(index)->text(), caption);
    }

    void labelLook()
    {
        Form1 form;
        for (int k = 0; k <= 24; ++k) {
            const QLabel *label = form.lblSeiriNum(k);
            QCOMPARE(label->font().family(), QStringLiteral("IPAPGothic"));
            QCOMPARE(label->font().pointSizeF(), 11.25);
            QVERIFY(label->font().bold());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            // A filled background would cover the panel picture behind the label, and a style
            // sheet could override the font and palette checked above.
            QVERIFY(!label->autoFillBackground());
            QVERIFY(label->styleSheet().isEmpty());
        }
    }

    void designSettings()
    {
        Form1 form;
        QCOMPARE(form.ChimeiCtl()->foreColor(), OleColor(8438015));
        QCOMPARE(form.ChimeiCtl()->appearance(), 0);
        QCOMPARE(form.TimeDegit(0)->keta(), 2);
        QCOMPARE(form.TimeDegit(1)->keta(), 2);
        for (int k = 0; k <= 24; ++k)
            QCOMPARE(form.Degit(k)->keta(), 4);
        QCOMPARE(form.Timer1()->interval(), 1000);
        // A new form has its interval set but the timer stopped, so nothing ticks until something
        // starts it.
        QVERIFY(!form.Timer1()->isActive());
        QVERIFY(form.imgRes(0).isBuiltIn());
        QVERIFY(form.imgRes(1).isNull());
        QVERIFY(form.imgRes(2).isNull());
        QVERIFY(form.imgRes(3).isNull());
        QVERIFY(form.picture().isBuiltIn());
    }

    void window()
    {
        Form1 form;
        QVERIFY(form.isWindow());
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // A tool window or dialog would keep it out of the task bar.
        QCOMPARE(form.windowType(), Qt::Window);
        QCOMPARE(form.size(), QSize(564, 234));
        // Minimum and maximum equal to the size keep the window from being resized.
        QCOMPARE(form.minimumSize(), QSize(564, 234));
        QCOMPARE(form.maximumSize(), QSize(564, 234));
    }

    // The icon comes once the window is on the screen, not with it.
    void iconAfterFirstPaint()
    {
        Form1 form;
        QImage image(form.size(), QImage::Format_ARGB32_Premultiplied);
        // render() paints the form without showing it. The icon must still be missing after that
        // and a round of events, so an off-screen paint doesn't count as being on the screen.
        form.render(&image);
        QCoreApplication::processEvents();
        QVERIFY(form.windowIcon().isNull());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The icon may arrive some events after the window is exposed, so this polls with the
        // event loop running instead of checking once.
        QTRY_VERIFY(!form.windowIcon().isNull());
        QVERIFY(form.windowIcon().availableSizes().contains(QSize(16, 16)));
    }

    // The labels lie under the cells, as windowless labels do under the
    // device's windowed controls.
    void cellsAreAboveLabels()
    {
        Form1 form;
        // Qt stacks sibling widgets in the order of the children list, later ones on top, so a
        // smaller index means lying underneath.
        const QObjectList &children = form.children();
        for (int k = 1; k <= 24; ++k)
            QVERIFY(children.indexOf(form.lblSeiriNum(k)) < children.indexOf(form.Degit(k)));
    }
};

QTEST_MAIN(TestForm1Layout)
#include "tst_form1_layout.moc"
