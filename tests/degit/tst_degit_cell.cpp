// The properties of a digit cell: creation, setters' checks, which setters
// redraw, ResetDegit, resizing and the setup dialog's values.
#include "DegitTestSupport.h"
#include "core/degit/DegitCell.h"

#include <QTest>
#include <functional>

namespace {

using Setter = std::function<void(DegitCell &, int)>;
using Getter = std::function<int(const DegitCell &)>;

// Access to one property by plain int, so that one table of test data can cover properties of
// different types.
struct Property {
    Setter set;
    Getter get;
};

// Member functions that take and return int are stored directly; colours, the flag and the value
// go through lambdas that convert to and from int.
Property propertyNamed(const QString &name)
{
    if (name == "Keta")
        return { &DegitCell::setKeta, &DegitCell::keta };
    if (name == "Shift")
        return { &DegitCell::setShift, &DegitCell::shift };
    if (name == "FillZero")
        return { &DegitCell::setFillZero, &DegitCell::fillZero };
    if (name == "ZeroMode")
        return { &DegitCell::setZeroMode, &DegitCell::zeroMode };
    if (name == "DegitSize")
        return { &DegitCell::setDegitSize, &DegitCell::degitSize };
    if (name == "DegitStyle")
        return { &DegitCell::setDegitStyle, &DegitCell::degitStyle };
    if (name == "BaseForeColor")
        return { [](DegitCell &c, int v) { c.setBaseForeColor(OleColor(v)); },
            [](const DegitCell &c) { return int(c.baseForeColor()); } };
    if (name == "DegitForeColor")
        return { [](DegitCell &c, int v) { c.setDegitForeColor(OleColor(v)); },
            [](const DegitCell &c) { return int(c.degitForeColor()); } };
    if (name == "BackColor")
        return { [](DegitCell &c, int v) { c.setBackColor(OleColor(v)); },
            [](const DegitCell &c) { return int(c.backColor()); } };
    if (name == "UserSet")
        return { [](DegitCell &c, int v) { c.setUserSet(v != 0); },
            [](const DegitCell &c) { return int(c.userSet()); } };
    // Reads back the integer part of the tagged value, so it suits cells that hold a number, not
    // text.
    if (name == "Value")
        return { [](DegitCell &c, int v) { c.setValue(v); },
            [](const DegitCell &c) { return int(c.value().integer()); } };
    // Ends the program, so a misspelt name in the test data can't pass unnoticed and no return is
    // needed after it.
    qFatal("no property %s", qPrintable(name));
}

} // namespace

class TestDegitCell : public QObject {
    Q_OBJECT
private slots:
    void creationDrawsOnlyTheBackground()
    {
        DegitCell cell;
        // Construction itself draws once; later draw counts in these tests build on this 1.
        QCOMPARE(cell.drawCount(), 1);
        QCOMPARE(cell.shownText(), QString());
        // Four positions of 13 pixels make the width of 52.
        QCOMPARE(cell.image().size(), QSize(52, 20));
        const QRgb grey = qRgb(128, 128, 128);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 52; ++x)
                QCOMPARE(cell.image().pixel(x, y), grey);
    }

    void creationUsesTheLaterSystemCase()
    {
        DegitCell cell;
        QCOMPARE(cell.platform().bold, true);
        QCOMPARE(cell.platform().characterSpacing, 0);
    }

    void defaults()
    {
        DegitCell cell;
        QVERIFY(cell.value().isInteger());
        QCOMPARE(cell.value().integer(), qint64(0));
        QCOMPARE(cell.keta(), 4);
        QCOMPARE(cell.shift(), 0);
        QCOMPARE(cell.fillZero(), 0);
        QCOMPARE(cell.zeroMode(), 0);
        QCOMPARE(cell.degitSize(), 0);
        QCOMPARE(cell.degitStyle(), 0);
        QCOMPARE(cell.baseForeColor(), OleColor(9868950));
        QCOMPARE(cell.degitForeColor(), OleColor(7525112));
        // 8421504 is 0x808080, the grey of 128 in each channel that creation paints.
        QCOMPARE(cell.backColor(), OleColor(8421504));
        QCOMPARE(cell.userSet(), true);
        // Defaults don't count as changes; a name enters this list through its setter.
        QVERIFY(cell.changedProperties().isEmpty());
    }

    void setterChecks_data()
    {
        QTest::addColumn<int>("keta");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("stored");
        // clang-format off
        QTest::newRow("Keta 0 becomes 4")        << 4 << "Keta" << 0 << 4;
        // Out of range on either side goes back to the default of 4, not to the nearest limit: 16
        // gives 4, not 15.
        QTest::newRow("Keta -3 becomes 4")       << 4 << "Keta" << -3 << 4;
        QTest::newRow("Keta 16 becomes 4")       << 4 << "Keta" << 16 << 4;
        QTest::newRow("Keta 70000 becomes 4")    << 4 << "Keta" << 70000 << 4;
        QTest::newRow("Keta 15 kept")            << 4 << "Keta" << 15 << 15;
        QTest::newRow("Keta 1 kept")             << 4 << "Keta" << 1 << 1;
        QTest::newRow("DegitSize 7 becomes 0")   << 4 << "DegitSize" << 7 << 0;
        QTest::newRow("DegitSize -1 becomes 0")  << 4 << "DegitSize" << -1 << 0;
        QTest::newRow("DegitSize 3 kept")        << 4 << "DegitSize" << 3 << 3;
        // Shift is brought down to its limit instead of being reset. With four positions the limit
        // is 3, which keeps at least one position for the text.
        QTest::newRow("Shift 9 becomes Keta-1")  << 4 << "Shift" << 9 << 3;
        QTest::newRow("Shift 4 becomes Keta-1")  << 4 << "Shift" << 4 << 3;
        QTest::newRow("Shift -2 becomes 0")      << 4 << "Shift" << -2 << 0;
        QTest::newRow("Shift 2 kept")            << 4 << "Shift" << 2 << 2;
        // With a single position the limit is 0, so no shift is possible.
        QTest::newRow("Shift with Keta 1")       << 1 << "Shift" << 1 << 0;
        // The limit here is Keta itself, not Keta - 1, so all four positions may be filled.
        QTest::newRow("FillZero 6 becomes Keta") << 4 << "FillZero" << 6 << 4;
        QTest::newRow("FillZero 4 kept")         << 4 << "FillZero" << 4 << 4;
        // Only the upper end is checked; a negative FillZero is stored as given.
        QTest::newRow("FillZero -3 kept")        << 4 << "FillZero" << -3 << -3;
        QTest::newRow("FillZero 15 with Keta 15") << 15 << "FillZero" << 15 << 15;
        QTest::newRow("ZeroMode 5 becomes 0")    << 4 << "ZeroMode" << 5 << 0;
        // 4 is the first value past the upper end and goes to 0, not to 3. Negative values pass,
        // unlike those of DegitSize.
        QTest::newRow("ZeroMode 4 becomes 0")    << 4 << "ZeroMode" << 4 << 0;
        QTest::newRow("ZeroMode -1 kept")        << 4 << "ZeroMode" << -1 << -1;
        QTest::newRow("ZeroMode 3 kept")         << 4 << "ZeroMode" << 3 << 3;
        QTest::newRow("DegitStyle unchecked")    << 4 << "DegitStyle" << 9 << 9;
        // clang-format on
    }
    void setterChecks()
    {
        QFETCH(int, keta);
        QFETCH(QString, name);
        QFETCH(int, input);
        QFETCH(int, stored);
        DegitCell cell;
        // Goes first, because the limits of Shift and FillZero are taken from the Keta in force
        // when they are set.
        cell.setKeta(keta);
        const Property p = propertyNamed(name);
        p.set(cell, input);
        QCOMPARE(p.get(cell), stored);
        // The change is recorded even when the input was corrected, under the property's own name.
        QVERIFY(cell.changedProperties().contains(name));
    }

    // Shift, FillZero, ZeroMode and UserSet wait for the next redraw; every
    // other setter draws at once.
    void redrawRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("input");
        QTest::addColumn<bool>("redraws");
        QTest::newRow("Value") << "Value" << 7 << true;
        QTest::newRow("Keta") << "Keta" << 5 << true;
        QTest::newRow("DegitSize") << "DegitSize" << 1 << true;
        QTest::newRow("DegitStyle") << "DegitStyle" << 2 << true;
        QTest::newRow("BaseForeColor") << "BaseForeColor" << 0x123456 << true;
        QTest::newRow("DegitForeColor") << "DegitForeColor" << 0x00FF00 << true;
        QTest::newRow("BackColor") << "BackColor" << 0x000000 << true;
        QTest::newRow("Shift") << "Shift" << 1 << false;
        QTest::newRow("FillZero") << "FillZero" << 3 << false;
        QTest::newRow("ZeroMode") << "ZeroMode" << 3 << false;
        QTest::newRow("UserSet") << "UserSet" << 0 << false;
    }
    void redrawRules()
    {
        QFETCH(QString, name);
        QFETCH(int, input);
        QFETCH(bool, redraws);
        DegitCell cell;
        // Gives the cell a digit, so a redraw with any of the new settings has something to
        // change.
        cell.setValue(8);
        const QImage before = cell.image();
        // Creation and setValue have already drawn, so only the difference from here on counts.
        const int draws = cell.drawCount();
        propertyNamed(name).set(cell, input);
        QCOMPARE(cell.drawCount() - draws, redraws ? 1 : 0);
        // Count, pixels and text must all stand still: the new setting is stored but leaves no
        // trace in the picture yet.
        if (!redraws) {
            QCOMPARE(cell.image(), before);
            QCOMPARE(cell.shownText(), QString("8"));
        } else {
            QVERIFY(cell.image() != before);
        }
    }

    void shiftTakesEffectAtTheNextValue()
    {
        DegitCell cell;
        cell.setValue(12);
        cell.setShift(2);
        QCOMPARE(cell.shownText(), QString("12"));
        // Writing an equal value must still redraw; a setter that returned early on no change
        // would keep the old picture.
        cell.setValue(cell.value()); // hosts write Value back to redraw
        // Two blanks follow the number, which moves it two positions to the left.
        QCOMPARE(cell.shownText(), QString("12  "));
    }

    void resetDegit_data()
    {
        QTest::addColumn<int>("keta");
        QTest::addColumn<bool>("mode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lamp test, 4 positions") << 4 << true << "8888";
        QTest::newRow("lamp test, 6 positions") << 6 << true << "888888";
        QTest::newRow("blank") << 4 << false << "";
    }
    void resetDegit()
    {
        QFETCH(int, keta);
        QFETCH(bool, mode);
        QFETCH(QString, shown);
        DegitCell cell;
        cell.setKeta(keta);
        // These three would alter the output if they applied: a shift of 2, for one, would move
        // the eights out of their places. ResetDegit has to draw without them and still leave them
        // as they were, as checked below.
        cell.setShift(2);
        cell.setFillZero(3);
        cell.setZeroMode(3); // would show the empty text as 000
        // An integer, so the isText() check further down proves that ResetDegit replaced the
        // value.
        cell.setValue(5);
        cell.ResetDegit(mode);
        // As many eights as there are positions, or an empty text for blank.
        QCOMPARE(cell.shownText(), shown);
        QVERIFY(cell.value().isText());
        QCOMPARE(cell.value().text(), shown);
        // The stored settings survive the reset, so the next ordinary value is laid out by them
        // again.
        QCOMPARE(cell.shift(), 2);
        QCOMPARE(cell.fillZero(), 3);
        QCOMPARE(cell.zeroMode(), 3);
        for (const char *name : { "Shift", "FillZero", "ZeroMode", "Value" })
            QVERIFY2(cell.changedProperties().contains(name), name);
    }

    void resize_data()
    {
        QTest::addColumn<int>("keta");
        QTest::addColumn<int>("degitSize");
        QTest::addColumn<QSize>("twips");
        // The size is per position times Keta: 4 * 195 twips wide and 300 high, or 13 by 20 pixels
        // for each digit.
        QTest::newRow("Keta 0: 4 positions") << 0 << 0 << QSize(780, 300);
        QTest::newRow("Keta 16: 4 positions") << 16 << 0 << QSize(780, 300);
        // Class 2 has positions of 285 twips: 15 * 285 = 4275.
        QTest::newRow("Keta 15, class 2") << 15 << 2 << QSize(4275, 435);
        QTest::newRow("DegitSize 7: class 0") << 4 << 7 << QSize(780, 300);
        // 4 * 255 twips, 17 pixels a position; the last row has the same class with a single
        // position.
        QTest::newRow("class 1") << 4 << 1 << QSize(1020, 390);
        // The smallest class despite the highest number: 11 by 15 pixels a position.
        QTest::newRow("class 3") << 4 << 3 << QSize(660, 225);
        QTest::newRow("two positions") << 2 << 0 << QSize(390, 300);
        QTest::newRow("one position, class 1") << 1 << 1 << QSize(255, 390);
    }
    void resize()
    {
        QFETCH(int, keta);
        QFETCH(int, degitSize);
        QFETCH(QSize, twips);
        // The size may depend only on the final pair of values. Each setter resizes the cell, so
        // one that used an outdated partner would fail in one of the two orders.
        for (bool ketaFirst : { true, false }) {
            DegitCell cell;
            if (ketaFirst) {
                cell.setKeta(keta);
                cell.setDegitSize(degitSize);
            } else {
                cell.setDegitSize(degitSize);
                cell.setKeta(keta);
            }
            QCOMPARE(cell.sizeTwips(), twips);
            // Fifteen twips to a pixel; every size in the table divides evenly, so no rounding
            // enters.
            QCOMPARE(cell.pixelSize(), twips / 15);
            QCOMPARE(cell.image().size(), twips / 15);
        }
    }

    void hostResizeKeepsTheDrawing()
    {
        DegitCell cell;
        cell.setValue(8888);
        const QImage drawn = cell.image();
        cell.setPixelSize(QSize(70, 24));
        // One draw at creation and one for the value; the resize itself must add none.
        QCOMPARE(cell.drawCount(), 2);
        QCOMPARE(cell.image().size(), QSize(70, 24));
        // The old picture stays at the top left with its pixels untouched, not scaled or realigned
        // to the new width.
        QCOMPARE(cell.image().copy(0, 0, 52, 20), drawn);
        // The added columns show the background colour, sampled on one row that also crosses the
        // digits.
        for (int x = 52; x < 70; ++x)
            QCOMPARE(cell.image().pixel(x, 10), qRgb(128, 128, 128));
    }

    // The text goes to the right edge of the cell as it is, even when Keta
    // no longer matches its width.
    void valueAlignsToTheCellWidth()
    {
        DegitCell cell;
        cell.setPixelSize(QSize(78, 20));
        cell.setValue(7);
        // One digit is 13 pixels wide, so it starts at 65. Aligned by the four positions of Keta
        // it would start at 39.
        QCOMPARE(cell.picture().textX, 78 - 13);
    }

    void setupDialogValuesAreTakenUnchecked()
    {
        DegitCell cell;
        cell.setValue(0);
        const int draws = cell.drawCount();
        // All three values are outside what the setters accept or, for -4, merely unusual:
        // setShift(9) would store 3 and setZeroMode(7) would store 0.
        cell.takeSetup(7, 9, -4);
        QCOMPARE(cell.zeroMode(), 7);
        QCOMPARE(cell.shift(), 9);
        QCOMPARE(cell.fillZero(), -4);
        // The three values arrive together and cost a single redraw, whereas their own setters
        // would cause none.
        QCOMPARE(cell.drawCount(), draws + 1);
        QCOMPARE(cell.shownText(), QString("    ")); // zero mode 7 shows 0, shifted out
        // Unlike the setters, takeSetup does not record the names, so a caller can't learn of
        // these changes from this list.
        QVERIFY(!cell.changedProperties().contains("ZeroMode"));
        QVERIFY(!cell.changedProperties().contains("Shift"));
        QVERIFY(!cell.changedProperties().contains("FillZero"));
    }

    void olderSystemCaseKeepsThePitch()
    {
        DegitCell cell(DegitPlatform::olderSystem());
        QCOMPARE(cell.platform().characterSpacing, 1);
        QCOMPARE(cell.platform().bold, false);
        cell.setValue(12);
        // Two digits still take 13 pixels each, so the text starts at 26: the extra pixel of
        // spacing makes up for the narrower regular weight.
        QCOMPARE(cell.picture().textX, 52 - 2 * 13);
    }
};

QTEST_MAIN(TestDegitCell)
#include "tst_degit_cell.moc"
