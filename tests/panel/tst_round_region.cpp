/*
 * Checks roundRectRegion, which turns a rectangle and the width and height of a corner ellipse
 * into a region with rounded corners. The table lists points that must be in the region and points
 * that must be cut away, so both a missing and an excessive cut are caught. The other tests add
 * the exact area, an ellipse larger than the rectangle and an empty rectangle.
 */
#include "core/panel/RoundRegion.h"

#include <QTest>

using Points = QList<QPoint>;
// Registers the list type so that it can serve as a test column.
Q_DECLARE_METATYPE(Points)

class TestRoundRegion : public QObject {
    Q_OBJECT
private slots:
    void corners_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("ellipse");
        QTest::addColumn<Points>("inside");
        QTest::addColumn<Points>("outside");
        // Both neighbours of each corner pixel are listed as inside, so a cut of more than one
        // pixel fails.
        QTest::newRow("panel window, 2 x 2: corner pixels cut")
            << QRect(0, 0, 564, 234) << 2
            << Points { { 1, 0 }, { 0, 1 }, { 562, 0 }, { 563, 1 }, { 0, 232 }, { 1, 233 }, { 562, 233 },
                   { 563, 232 }, { 282, 117 }, { 282, 0 }, { 0, 117 }, { 563, 117 }, { 282, 233 } }
            << Points { { 0, 0 }, { 563, 0 }, { 0, 233 }, { 563, 233 }, { 564, 117 }, { 282, 234 },
                   { -1, 5 } };
        QTest::newRow("no ellipse: the whole rectangle")
            << QRect(0, 0, 30, 20) << 0 << Points { { 0, 0 }, { 29, 0 }, { 0, 19 }, { 29, 19 } }
            << Points { { 30, 0 }, { 0, 20 } };
        // The ellipse is given by its full width and height, so 20 means a radius of 10. The top
        // row therefore runs from x = 10 to x = 89, and row 2 keeps x = 4 but not x = 3.
        QTest::newRow("20 x 20: a quarter circle of radius 10")
            << QRect(0, 0, 100, 60) << 20
            << Points { { 10, 0 }, { 0, 10 }, { 0, 9 }, { 4, 2 }, { 89, 0 }, { 99, 9 }, { 10, 59 },
                   { 99, 50 } }
            << Points { { 0, 0 }, { 9, 0 }, { 0, 2 }, { 3, 2 }, { 1, 1 }, { 90, 0 }, { 99, 0 }, { 0, 59 },
                   { 99, 59 } };
        // The last column is 10 + 20 - 1 = 29 and the last row 5 + 10 - 1 = 14, so (29, 14) is a
        // cut corner and (28, 14) its neighbour inside.
        QTest::newRow("offset rectangle")
            << QRect(10, 5, 20, 10) << 2 << Points { { 11, 5 }, { 10, 6 }, { 28, 14 } }
            << Points { { 10, 5 }, { 29, 5 }, { 10, 14 }, { 29, 14 }, { 9, 8 } };
    }
    void corners()
    {
        QFETCH(QRect, rect);
        QFETCH(int, ellipse);
        QFETCH(Points, inside);
        QFETCH(Points, outside);
        const QRegion region = roundRectRegion(rect, ellipse, ellipse);
        // Cutting the corners must not shrink the bounds, since the middle of every edge stays.
        QCOMPARE(region.boundingRect(), rect);
        for (const QPoint &p : inside)
            QVERIFY2(region.contains(p),
                qPrintable(QStringLiteral("(%1, %2) should be inside").arg(p.x()).arg(p.y())));
        for (const QPoint &p : outside)
            QVERIFY2(!region.contains(p),
                qPrintable(QStringLiteral("(%1, %2) should be cut").arg(p.x()).arg(p.y())));
    }

    void twoByTwoCutsExactlyFourPixels()
    {
        const QRegion region = roundRectRegion(QRect(0, 0, 564, 234), 2, 2);
        qint64 area = 0;
        // The rectangles of a QRegion don't overlap, so their areas can simply be added: 131976 -
        // 4 = 131972.
        for (const QRect &r : region)
            area += qint64(r.width()) * r.height();
        QCOMPARE(area, qint64(564) * 234 - 4);
    }

    void ellipseLargerThanRectangleStaysInside()
    {
        // The ellipse has to be limited to the rectangle's size: the result must still have its
        // middle, lose its corner and not reach outside.
        const QRegion region = roundRectRegion(QRect(0, 0, 10, 6), 40, 40);
        QVERIFY(!region.isEmpty());
        QVERIFY(QRegion(QRect(0, 0, 10, 6)).contains(region.boundingRect()));
        QVERIFY(region.contains(QPoint(5, 3)));
        QVERIFY(!region.contains(QPoint(0, 0)));
    }

    // One side of zero is enough, although the height is 10.
    void emptyRectangleGivesEmptyRegion() { QVERIFY(roundRectRegion(QRect(0, 0, 0, 10), 2, 2).isEmpty()); }
};

QTEST_GUILESS_MAIN(TestRoundRegion)
#include "tst_round_region.moc"
