#include "DotProbe.h"
#include "ManualClock.h"
#include "controls/chimei/ChimeiCtl_B.h"

#include <QtTest>

// The window of the stop-name display: what it paints and that its own
// wake-ups drive the scroll without anyone waiting.
class TestChimeiCtl : public QObject {
    Q_OBJECT
private slots:
    void paintsTheDots();
    void forwardsProperties();
    void wakeUpsDriveTheScroll();
    void opaqueOnlyWhereItCoversItself_data();
    void opaqueOnlyWhereItCoversItself();
};

void TestChimeiCtl::opaqueOnlyWhereItCoversItself_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("appearance"); // -1: only the frame, as the design restores it
    QTest::addColumn<bool>("opaque");
    QTest::newRow("panel's design") << 1.0 << -1 << true;
    QTest::newRow("panel's design at zoom 3") << 3.0 << -1 << true;
    QTest::newRow("at zoom 1.25 its edge falls inside a pixel") << 1.25 << -1 << false;
    QTest::newRow("flat viewport, shorter than the control") << 1.0 << 0 << false;
    QTest::newRow("sunken viewport, larger than the control") << 2.0 << 1 << true;
}

// The panel beneath is not drawn first only where the display paints every
// pixel of itself: elsewhere the panel must show through.
void TestChimeiCtl::opaqueOnlyWhereItCoversItself()
{
    QFETCH(double, zoom);
    QFETCH(int, appearance);
    QFETCH(bool, opaque);
    QWidget host;
    ChimeiCtl_B w(&host);
    w.restoreDesign({ { "ForeColor", 8438015 }, { "Appearance", 0 } });
    if (appearance >= 0)
        w.setAppearance(appearance);
    w.setZoom(zoom);
    QCOMPARE(w.testAttribute(Qt::WA_OpaquePaintEvent), opaque);
    // Where it is opaque its own frame is in the corner, not the panel.
    if (opaque) {
        const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), w.size());
        const QRgb frame = appearance == 1 ? qRgb(128, 128, 128) : qRgb(0, 0, 0);
        QCOMPARE(shown.pixel(0, 0), frame);
    }
}

void TestChimeiCtl::paintsTheDots()
{
    ChimeiCtl_B w;
    QCOMPARE(w.sizeHint(), QSize(35, 192));
    w.restoreDesign({ { "ForeColor", 8438015 }, { "Appearance", 0 } });
    w.setBackColor(0x000000);
    w.setForeColor(8438015);
    w.SetChimei(QStringLiteral("駅"));
    const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(35, 192));
    // The glyph at canvas y 80 shows one frame pixel lower, and nowhere else.
    const QList<QPoint> inside = dotprobe::litPixels(shown, qRgb(0, 0, 0), QRect(1, 1, 34, 190));
    QVERIFY(inside.size() > 20);
    for (const QPoint &p : inside) {
        QVERIFY(p.y() >= 81 && p.y() < 81 + 31);
        QVERIFY(p.x() >= 3 && p.x() < 3 + 31);
        QCOMPARE(shown.pixel(p), qRgb(255, 192, 128));
    }
    QCOMPARE(int(inside.size()), w.stopDisplayState().value("dots").toInt());
    const QImage viewport = w.grabViewport().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(dotprobe::litPixels(viewport, qRgb(0, 0, 0), QRect(1, 1, 34, 190)), inside);
}

void TestChimeiCtl::forwardsProperties()
{
    ChimeiCtl_B w;
    w.setSpeed(7);
    w.setScrollStartWait(250);
    w.setMode(0);
    w.setFontMode(3);
    w.setFontBold(true);
    w.setForeColor(0x123456);
    w.setBackColor(0x654321);
    w.setAppearance(0);
    QCOMPARE(w.speed(), 7);
    QCOMPARE(w.scrollStartWait(), 250);
    QCOMPARE(w.mode(), 0);
    QCOMPARE(w.fontMode(), 3);
    QCOMPARE(w.fontBold(), true);
    QCOMPARE(w.foreColor(), OleColor(0x123456));
    QCOMPARE(w.backColor(), OleColor(0x654321));
    QCOMPARE(w.appearance(), 0);
    QCOMPARE(w.display().viewportSize(), QSize(35, 185));
    w.SetChimei(QStringLiteral("駅前"));
    QCOMPARE(w.lastText(), QStringLiteral("駅前"));
    QCOMPARE(w.stopDisplayState().value("glyphs").toArray().at(1).toObject().value("y").toInt(), 128);
    QString cell = QStringLiteral("ー");
    w.DrawDot16(2, 0, cell);
    QCOMPARE(cell, QStringLiteral("丨"));
}

void TestChimeiCtl::wakeUpsDriveTheScroll()
{
    auto clock = std::make_shared<ManualClock>();
    ChimeiCtl_B w;
    w.display().setClock(clock);
    w.setSpeed(200);
    w.setScrollStartWait(0);
    w.SetChimei(QStringLiteral("あいうえおかきくけこ"));
    QCOMPARE(w.stopDisplayState().value("scrolling").toBool(), true);
    QCOMPARE(w.stopDisplayState().value("canvasTop").toInt(), 192);
    // 100 ms at one pixel a pass (256 passes), then a slider move: the
    // passes already due keep the old speed, the next 100 ms go at half.
    clock->now += 100;
    w.setSpeed(100);
    clock->now += 100;
    QTRY_COMPARE(w.stopDisplayState().value("canvasTop").toInt(), -64 - 128);
    w.SetChimei(QStringLiteral("駅"));
    QCOMPARE(w.stopDisplayState().value("scrolling").toBool(), false);
    QCOMPARE(w.stopDisplayState().value("canvasTop").toInt(), 0);
}

QTEST_MAIN(TestChimeiCtl)
#include "tst_chimeictl.moc"
