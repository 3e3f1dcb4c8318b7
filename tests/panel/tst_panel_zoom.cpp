/*
 * Checks the arithmetic of the panel's zoom: stepping, snapping, conversion to and from text,
 * fitting into a given space and scaling rectangles. The expected zooms are multiples of 0.25 from
 * 1 to 6. No window is involved, so the main function without a GUI is enough.
 */
#include "core/panel/PanelZoom.h"

#include <QTest>
#include <limits>

class TestPanelZoom : public QObject {
    Q_OBJECT
private slots:
    void steps_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("to");
        QTest::newRow("up") << 1.0 << 1 << 1.25;
        QTest::newRow("down") << 2.0 << -1 << 1.75;
        QTest::newRow("not below 1") << 1.0 << -1 << 1.0;
        // Three steps would lead to 6.5, so the result stops at the upper end.
        QTest::newRow("not above 6") << 5.75 << 3 << 6.0;
        // 1.3 goes to 1.25, and one step from there is 1.5.
        QTest::newRow("off a step snaps first") << 1.3 << 1 << 1.5;
    }
    void steps()
    {
        QFETCH(double, from);
        QFETCH(int, steps);
        QFETCH(double, to);
        QCOMPARE(panelzoom::stepped(from, steps), to);
    }

    void snapKeepsToTheRange()
    {
        QCOMPARE(panelzoom::snap(0.2), 1.0);
        QCOMPARE(panelzoom::snap(9), 6.0);
        QCOMPARE(panelzoom::snap(2.6), 2.5);
        QCOMPARE(panelzoom::snap(std::numeric_limits<double>::quiet_NaN()), 1.0);
        // Infinity falls back to 1 like NaN, whereas a finite value that is too large, such as 9,
        // goes to the upper end.
        QCOMPARE(panelzoom::snap(std::numeric_limits<double>::infinity()), 1.0);
    }

    void text()
    {
        QCOMPARE(panelzoom::text(2.5), QStringLiteral("2.5"));
        QCOMPARE(panelzoom::text(6), QStringLiteral("6"));
        QCOMPARE(panelzoom::parse(panelzoom::text(1.75)), std::optional<double>(1.75));
        // Refusal is an empty optional, so a caller can tell unusable text from a zoom.
        QVERIFY(!panelzoom::parse(QStringLiteral("inf")));
        QVERIFY(!panelzoom::parse(QString()));
    }

    // The largest step that fits, and 1 when nothing larger does.
    void fitting_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<double>("zoom");
        // The tighter side decides: 1920 / 564 is about 3.40 and 1080 / 234 about 4.61. Snapping
        // 3.40 to the nearest step would give 3.5, which no longer fits, so it must go down.
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 3.25;
        QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 6.0;
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 2.25;
        QTest::newRow("exactly twice") << QSize(1128, 468) << 2.0;
        QTest::newRow("too small") << QSize(400, 200) << 1.0;
    }
    void fitting()
    {
        QFETCH(QSize, available);
        QFETCH(double, zoom);
        QCOMPARE(panelzoom::fitting(QSize(564, 234), available), zoom);
    }

    // Edges are rounded, so parts that meet at zoom 1 meet at any zoom.
    void neighboursStillMeet()
    {
        // Quarters are exact in binary, so the loop ends on exactly 6 after 21 passes.
        for (double zoom = 1; zoom <= 6; zoom += 0.25) {
            const QRect a = panelzoom::rect(QRect(83, 40, 29, 20), zoom);
            const QRect b = panelzoom::rect(QRect(112, 40, 23, 20), zoom);
            // Both rectangles share the edge at 112, which goes to 140 at zoom 1.25. Scaling and
            // rounding the widths separately could open a gap or an overlap.
            QCOMPARE(a.right() + 1, b.left());
        }
        QCOMPARE(panelzoom::rect(QRect(83, 40, 52, 20), 3), QRect(249, 120, 156, 60));
    }
};

QTEST_GUILESS_MAIN(TestPanelZoom)
#include "tst_panel_zoom.moc"
