// A digit cell's stored design: keys without regard to case, defaults for
// absent keys, values taken as stored without checks, resizing or drawing.
#include "DegitTestSupport.h"
#include "core/degit/DegitCell.h"

#include <QTest>

// Fills digit cells from stored designs and reads the fields back through the getters. A stored
// design is a map from property names to values. restoreDesign takes each entry as it is and
// neither draws nor resizes, while the ordinary setters mark their property as changed.
// storedDesign goes the other way and must give a map that restores to an equal design. Each test
// builds its own cell, so the tests can run in any order.
class TestDegitDesign : public QObject {
    Q_OBJECT
private slots:
    void keysIgnoreCase_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("as named") << "Keta";
        QTest::newRow("lower") << "keta";
        QTest::newRow("upper") << "KETA";
        QTest::newRow("mixed") << "kEtA";
    }
    void keysIgnoreCase()
    {
        QFETCH(QString, key);
        DegitCell cell;
        // The value 2 differs from the default Keta of 4, so a key that is not recognised leaves 4
        // and fails the test.
        cell.restoreDesign({ { key, 2 } });
        QCOMPARE(cell.keta(), 2);
    }

    void restoresEveryKey()
    {
        DegitCell cell;
        cell.restoreDesign({ { "basefORECOLOR", 0x010203 }, { "DegitForeColor", 0x040506 }, { "fillzero", 3 },
            { "ZEROMODE", 2 }, { "Shift", 1 }, { "Keta", 6 }, { "DegitSize", 2 }, { "DegitStyle", 1 },
            { "Value", 9.5 }, { "UserSet", false }, { "BackColor", 0x070809 } });
        QCOMPARE(cell.baseForeColor(), OleColor(0x010203));
        QCOMPARE(cell.degitForeColor(), OleColor(0x040506));
        QCOMPARE(cell.fillZero(), 3);
        QCOMPARE(cell.zeroMode(), 2);
        QCOMPARE(cell.shift(), 1);
        QCOMPARE(cell.keta(), 6);
        QCOMPARE(cell.degitSize(), 2);
        QCOMPARE(cell.degitStyle(), 1);
        QVERIFY(cell.value().isDouble());
        // The kind is checked first and then the number, so 9.5 must arrive as a floating-point
        // value, neither rounded nor turned into text.
        QCOMPARE(cell.value().real(), 9.5);
        QCOMPARE(cell.userSet(), false);
        QCOMPARE(cell.backColor(), OleColor(0x070809));
    }

    void absentKeysGiveDefaults()
    {
        DegitCell cell;
        // The fields are moved away from their defaults first, so the empty map has to put them
        // back. Restoring replaces the whole design and does not merge into the old one.
        cell.setKeta(7);
        cell.setShift(3);
        cell.setBackColor(0x112233);
        cell.setUserSet(false);
        cell.setValue("x");
        cell.restoreDesign({});
        QCOMPARE(cell.design(), DegitDesign());
    }

    void noChecksNoResizeNoDrawing()
    {
        DegitCell cell;
        // Counted after construction, so only a drawing caused by restoreDesign could change it.
        const int draws = cell.drawCount();
        // Shift 9 is larger than Keta 2 and FillZero is negative, yet both must come through
        // unchanged.
        cell.restoreDesign({ { "Keta", 2 }, { "Shift", 9 }, { "ZeroMode", 7 }, { "FillZero", -2 },
            { "DegitSize", 9 }, { "Value", 88 } });
        QCOMPARE(cell.keta(), 2);
        QCOMPARE(cell.shift(), 9);
        QCOMPARE(cell.zeroMode(), 7);
        QCOMPARE(cell.fillZero(), -2);
        QCOMPARE(cell.degitSize(), 9);
        QCOMPARE(cell.sizeTwips(), QSize(780, 300)); // keeps its design size
        QCOMPARE(cell.drawCount(), draws);
        // The value 88 is stored but not yet drawn, so the shown text stays empty until something
        // redraws the cell.
        QCOMPARE(cell.shownText(), QString());
        QVERIFY(cell.changedProperties().isEmpty());
    }

    void restoredBackgroundShowsAtOnce()
    {
        DegitCell cell;
        cell.restoreDesign({ { "BackColor", 0x0000FF } }); // red
        QCOMPARE(cell.image().pixel(0, 0), qRgb(255, 0, 0));
        // The far corner of the cell: 780 by 300 twips at 15 twips to the pixel is 52 by 20
        // pixels, so the last pixel is (51, 19).
        QCOMPARE(cell.image().pixel(51, 19), qRgb(255, 0, 0));
    }

    // The options' preview cell: the text 123, no setup by the operator.
    void previewCellDrawsItsValueAtTheFirstRedraw()
    {
        DegitCell cell;
        cell.restoreDesign({ { "Value", QString("123") }, { "UserSet", false } });
        QVERIFY(cell.value().isText());
        QCOMPARE(cell.shownText(), QString());
        // A setter that redraws is enough to bring the restored value onto the cell; setValue is
        // not called.
        cell.setDegitForeColor(0x00FFFF);
        QCOMPARE(cell.shownText(), QString("123"));
    }

    void valueKeepsItsStoredKind_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<TaggedValue>("value");
        QTest::newRow("whole number") << QVariant(120) << TaggedValue(120);
        QTest::newRow("64-bit whole number") << QVariant(qlonglong(-5)) << TaggedValue(-5);
        QTest::newRow("16-bit whole number") << QVariant::fromValue(short(30)) << TaggedValue(30);
        QTest::newRow("floating point") << QVariant(9.5) << TaggedValue(9.5);
        QTest::newRow("text") << QVariant(QString("0120")) << TaggedValue("0120");
        QTest::newRow("empty text") << QVariant(QString()) << TaggedValue(QString());
        // True becomes -1, not 1. The difference shows on the cell, because zero modes 2 and 3
        // show -1 as 0.
        QTest::newRow("Boolean true") << QVariant(true) << TaggedValue(-1);
        // The invalid QVariant stands for a missing key: the test then inserts nothing, and the
        // value falls back to the number 0.
        QTest::newRow("absent") << QVariant() << TaggedValue(0);
    }
    void valueKeepsItsStoredKind()
    {
        QFETCH(QVariant, stored);
        QFETCH(TaggedValue, value);
        DegitCell cell;
        QVariantMap design;
        if (stored.isValid())
            design.insert("value", stored);
        cell.restoreDesign(design);
        // The kinds are compared separately, so the test does not depend on whether == tells a
        // number from a text with the same digits.
        QCOMPARE(cell.value().isText(), value.isText());
        QCOMPARE(cell.value().isDouble(), value.isDouble());
        QVERIFY(cell.value() == value);
    }

    void unreadableEntriesGiveDefaults()
    {
        DegitCell cell;
        cell.restoreDesign(
            { { "Keta", QString("many") }, { "BackColor", QVariantList() }, { "UserSet", QString("?") } });
        QCOMPARE(cell.keta(), 4);
        // 8421504 is 0x808080, a middle grey.
        QCOMPARE(cell.backColor(), OleColor(8421504));
        QCOMPARE(cell.userSet(), true);
    }

    void wholeNumbersStayInSixteenBits()
    {
        DegitCell cell;
        cell.restoreDesign({ { "Shift", 100000 }, { "FillZero", -100000 } });
        // The number is held at the nearest limit and not wrapped: cutting 100000 to its low
        // sixteen bits would give -31072.
        QCOMPARE(cell.shift(), 32767);
        QCOMPARE(cell.fillZero(), -32768);
    }

    // What differs from the defaults is stored, under the property's name.
    void storedDesignNamesWhatDiffers()
    {
        DegitCell cell;
        QCOMPARE(cell.storedDesign(), QVariantMap());
        cell.setKeta(2);
        cell.setUserSet(false);
        cell.setValue("123");
        // Black is 0 but differs from the grey default, so it must be stored. What counts is the
        // difference from the default, not whether the value is zero.
        cell.setBackColor(0x000000);
        const QVariantMap stored = cell.storedDesign();
        // QVariantMap keeps its keys sorted, so they come back in alphabetical order whatever the
        // order of the setters.
        QCOMPARE(stored.keys(), (QStringList { "BackColor", "Keta", "UserSet", "Value" }));
        QCOMPARE(stored["Keta"].toInt(), 2);
        QCOMPARE(stored["UserSet"].toBool(), false);
        // The type is checked as well, because toString would also turn a stored number 123 into
        // the same text.
        QCOMPARE(stored["Value"].typeId(), int(QMetaType::QString));
        QCOMPARE(stored["Value"].toString(), QString("123"));
        QCOMPARE(stored["BackColor"].toLongLong(), 0LL);

        DegitCell again;
        again.restoreDesign(stored);
        QCOMPARE(again.design(), cell.design());
        QCOMPARE(again.sizeTwips(), QSize(780, 300)); // restoring never resizes
    }

    void settersMarkTheirPropertyChanged()
    {
        DegitCell cell;
        cell.setDegitStyle(1);
        cell.setBaseForeColor(1);
        QCOMPARE(cell.changedProperties(), (QSet<QString> { "DegitStyle", "BaseForeColor" }));
        cell.clearChangedProperties();
        QVERIFY(cell.changedProperties().isEmpty());
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// after it.
QTEST_MAIN(TestDegitDesign)
#include "tst_degit_design.moc"
