// What a digit cell lights for a value: zero modes, zero filling, shift and
// the last Keta characters, read back as the text drawn in the lit colour.
#include "DegitTestSupport.h"
#include "core/degit/DegitCell.h"

#include <QTest>

// Sets up a cell, gives it a value and compares shownText with the expected characters, trailing
// spaces included. The rows show the order of the steps: the zero mode decides what a zero, -1 or
// empty text becomes, filling adds zeros, shift appends spaces, and the last Keta characters
// remain. Two further tests cover fields outside their usual range and a Keta made smaller
// afterwards.
class TestDegitText : public QObject {
    Q_OBJECT
private slots:
    void shownText_data()
    {
        QTest::addColumn<int>("keta");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("fillZero");
        QTest::addColumn<int>("zeroMode");
        QTest::addColumn<TaggedValue>("value");
        QTest::addColumn<QString>("shown");

        // An empty text, not a number; it is treated differently from 0 in mode -1.
        const TaggedValue empty { QString() };
        // clang-format off
        QTest::newRow("last Keta digits of a long number") << 4 << 0 << 0 << 0 << TaggedValue(12345) << "2345";
        QTest::newRow("shift 1 moves 120 left")            << 4 << 1 << 0 << 0 << TaggedValue(120) << "120 ";
        // 12 and three spaces are five characters, and the last four begin with the 2.
        QTest::newRow("shift drops the front of a long value") << 4 << 3 << 0 << 0 << TaggedValue(12) << "2   ";
        QTest::newRow("fill 3: 5")                         << 4 << 0 << 3 << 0 << TaggedValue(5) << "005";
        QTest::newRow("fill 3: the text 12")               << 4 << 0 << 3 << 0 << TaggedValue("12") << "012";
        // The sign is not counted in the filling, so fill 3 gives four characters here.
        QTest::newRow("fill 3: minus before the zeros")    << 4 << 0 << 3 << 0 << TaggedValue(-5) << "-005";
        QTest::newRow("fill 3: the text -5")               << 4 << 0 << 3 << 0 << TaggedValue("-5") << "-005";
        // Text that reads as a number is filled as that number, and the blanks around it go.
        QTest::newRow("fill 3: text with blanks around")   << 4 << 0 << 3 << 0 << TaggedValue(" 12 ") << "012";
        // Filling rounds to a whole number first: 9.5 becomes 10 and then 010.
        QTest::newRow("fill makes a whole number")         << 4 << 0 << 3 << 0 << TaggedValue(9.5) << "010";
        // Rounding to the nearest even number would give -002 instead.
        QTest::newRow("fill rounds a negative half away")  << 4 << 0 << 3 << 0 << TaggedValue(-2.5) << "-003";
        // -1234 already has more digits than the filling asks for, but its five characters are cut
        // to four and the minus is lost.
        QTest::newRow("fill: long negative loses its sign") << 4 << 0 << 3 << 0 << TaggedValue(-1234) << "1234";
        // Filled to 0007, then a space is appended, and the cut to four takes the first zero away.
        QTest::newRow("fill 4 with shift 1")               << 4 << 1 << 4 << 0 << TaggedValue(7) << "007 ";
        QTest::newRow("fill never pads a text")            << 4 << 0 << 3 << 0 << TaggedValue("abc") << "abc";
        QTest::newRow("fill leaves a space alone")         << 4 << 0 << 3 << 0 << TaggedValue(" ") << " ";
        QTest::newRow("zm0: 0 is blank")                   << 4 << 0 << 0 << 0 << TaggedValue(0) << "";
        QTest::newRow("zm0: the text 0 is blank")          << 4 << 0 << 0 << 0 << TaggedValue("0") << "";
        QTest::newRow("zm0: the text 000 is blank")        << 4 << 0 << 0 << 0 << TaggedValue("000") << "";
        QTest::newRow("zm0: 0.0 is blank")                 << 4 << 0 << 0 << 0 << TaggedValue(0.0) << "";
        QTest::newRow("zm0: the empty text is blank")      << 4 << 0 << 0 << 0 << empty << "";
        QTest::newRow("zm0: -1 shows -1")                  << 4 << 0 << 0 << 0 << TaggedValue(-1) << "-1";
        // The zero mode acts before the filling, so a zero that is blanked is not filled up to
        // 000.
        QTest::newRow("zm0 and fill 3: 0 stays blank")     << 4 << 0 << 3 << 0 << TaggedValue(0) << "";
        // Shift still appends its space to a blank value, so the shown text is not empty.
        QTest::newRow("zm0 blank with shift: shift spaces") << 4 << 1 << 0 << 0 << TaggedValue(0) << " ";
        QTest::newRow("zm1: the empty text shows 0")       << 4 << 0 << 0 << 1 << empty << "0";
        QTest::newRow("zm1: the empty text, fill 3")       << 4 << 0 << 3 << 1 << empty << "000";
        // A zero given as text is shown as one 0, without its extra zeros.
        QTest::newRow("zm1: the text 00 shows 0")          << 4 << 0 << 0 << 1 << TaggedValue("00") << "0";
        QTest::newRow("zm1: -1 shows -1")                  << 4 << 0 << 0 << 1 << TaggedValue(-1) << "-1";
        QTest::newRow("zm1: a space is no zero")           << 4 << 0 << 0 << 1 << TaggedValue(" ") << " ";
        // In mode 2 the meanings are turned round: -1 shows 0 while a real 0 is blank.
        QTest::newRow("zm2: -1 shows 0")                   << 4 << 0 << 0 << 2 << TaggedValue(-1) << "0";
        QTest::newRow("zm2: the text -1 shows 0")          << 4 << 0 << 0 << 2 << TaggedValue("-1") << "0";
        QTest::newRow("zm2: 0 is blank")                   << 4 << 0 << 0 << 2 << TaggedValue(0) << "";
        QTest::newRow("zm2: the empty text is blank")      << 4 << 0 << 0 << 2 << empty << "";
        // -1 first becomes 0 and is then filled to two digits.
        QTest::newRow("zm2: -1 with fill 2")               << 4 << 0 << 2 << 2 << TaggedValue(-1) << "00";
        QTest::newRow("zm2: 7 stays")                      << 4 << 0 << 0 << 2 << TaggedValue(7) << "7";
        // Mode 3 shows 0 for -1, for 0 and for the empty text.
        QTest::newRow("zm3: -1 shows 0")                   << 4 << 0 << 0 << 3 << TaggedValue(-1) << "0";
        QTest::newRow("zm3: 0 shows 0")                    << 4 << 0 << 0 << 3 << TaggedValue(0) << "0";
        QTest::newRow("zm3: the empty text shows 0")       << 4 << 0 << 0 << 3 << empty << "0";
        QTest::newRow("zm3: a space stays a space")        << 4 << 0 << 0 << 3 << TaggedValue(" ") << " ";
        // Mode -1 replaces nothing, so 0, -1 and the empty text go on as they are.
        QTest::newRow("zm -1: 0 is shown as it is")        << 4 << 0 << 0 << -1 << TaggedValue(0) << "0";
        // An empty text is no number, so the filling leaves it empty.
        QTest::newRow("zm -1: the empty text stays blank") << 4 << 0 << 3 << -1 << empty << "";
        QTest::newRow("zm -1: -1 shows -1")                << 4 << 0 << 0 << -1 << TaggedValue(-1) << "-1";
        QTest::newRow("a text is cut to its last Keta")    << 4 << 0 << 0 << 0 << TaggedValue("ABCDE") << "BCDE";
        QTest::newRow("a row of eights")                   << 4 << 0 << 0 << 0 << TaggedValue("8888") << "8888";
        QTest::newRow("a single space")                    << 4 << 0 << 0 << 0 << TaggedValue(" ") << " ";
        QTest::newRow("a fraction in plain form")          << 4 << 0 << 0 << 0 << TaggedValue(9.5) << "9.5";
        // The fill width is a minimum: 1235 keeps its four digits although only two are asked for.
        QTest::newRow("fill rounds 1234.6 to a whole")     << 6 << 0 << 2 << 0 << TaggedValue(1234.6) << "1235";
        // Nine digits and two spaces are eleven characters. Nothing is cut, and the unused
        // positions on the left are not part of the text.
        QTest::newRow("fifteen positions")                 << 15 << 2 << 0 << 0 << TaggedValue(123456789) << "123456789  ";
        QTest::newRow("one position, a fare")              << 1 << 0 << 0 << 0 << TaggedValue(230) << "0";
        // clang-format on
    }
    void shownText()
    {
        QFETCH(int, keta);
        QFETCH(int, shift);
        QFETCH(int, fillZero);
        QFETCH(int, zeroMode);
        QFETCH(TaggedValue, value);
        QFETCH(QString, shown);
        DegitCell cell;
        // Keta comes first because setShift and setFillZero compare their argument with the Keta
        // in force at that moment.
        cell.setKeta(keta);
        cell.setShift(shift);
        cell.setFillZero(fillZero);
        cell.setZeroMode(zeroMode);
        cell.setValue(value);
        QCOMPARE(cell.shownText(), shown);
        QCOMPARE(cell.value(), value); // drawing works on a copy
    }

    // Values outside the ranges the drawing relies on come in through a
    // stored design (no checks) or a negative FillZero (no lower bound); the
    // cell must still draw, as if no filling or shift were asked for.
    void outOfRangeFieldsStillDraw_data()
    {
        QTest::addColumn<QVariantMap>("design");
        QTest::addColumn<QString>("shown");
        QTest::newRow("negative fill zero") << QVariantMap { { "FillZero", -2 }, { "Value", 5 } } << "5";
        QTest::newRow("negative shift") << QVariantMap { { "Shift", -3 }, { "Value", 5 } } << "5";
        // The 5 is followed by far more spaces than there are positions, so the last four
        // characters are all spaces.
        QTest::newRow("shift beyond Keta") << QVariantMap { { "Shift", 30000 }, { "Value", 5 } } << "    ";
        QTest::newRow("Keta 0 shows nothing") << QVariantMap { { "Keta", 0 }, { "Value", 5 } } << "";
        QTest::newRow("negative Keta shows nothing") << QVariantMap { { "Keta", -7 }, { "Value", 5 } } << "";
        // -5 filled to nine digits is -000000005, and its last four characters are 0005.
        QTest::newRow("fill beyond Keta") << QVariantMap { { "FillZero", 9 }, { "Value", -5 } } << "0005";
    }
    void outOfRangeFieldsStillDraw()
    {
        QFETCH(QVariantMap, design);
        QFETCH(QString, shown);
        DegitCell cell;
        cell.restoreDesign(design);
        // restoreDesign does not draw, so a setter has to. Setting the colour the cell already has
        // is enough and leaves the design unchanged.
        cell.setBackColor(cell.backColor()); // a redrawing setter
        QCOMPARE(cell.shownText(), shown);
    }

    void negativeFillZeroIsKeptAndDrawsUnfilled()
    {
        DegitCell cell;
        cell.setFillZero(-3);
        // The getter gives back -3 itself, not 0; the negative number only counts as no filling
        // when the cell is drawn.
        QCOMPARE(cell.fillZero(), -3);
        cell.setValue(42);
        QCOMPARE(cell.shownText(), QString("42"));
    }

    // Shift and FillZero are compared with Keta only when they are set.
    void smallerKetaLeavesShiftAndFill()
    {
        DegitCell cell;
        cell.setKeta(8);
        cell.setShift(6);
        cell.setFillZero(7);
        cell.setKeta(2);
        QCOMPARE(cell.shift(), 6);
        QCOMPARE(cell.fillZero(), 7);
        cell.setValue(5);
        // The 5 is filled to 0000005 and followed by six spaces, so the last two characters are
        // both spaces.
        QCOMPARE(cell.shownText(), QString("  "));
        cell.setShift(0); // now checked against 2: kept
        cell.setValue(5);
        // FillZero is still 7, so the text is 0000005 without spaces, cut to its last two digits.
        QCOMPARE(cell.shownText(), QString("05"));
    }
};

// No application object is created, so tests added here must not depend on one, for example for an
// event loop or widgets.
QTEST_APPLESS_MAIN(TestDegitText)
#include "tst_degit_text.moc"
