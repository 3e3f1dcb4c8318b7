/*
 * Checks how control panel values are collected into a CtrlDataInfo and how they are applied again
 * through hooks. Log supplies hooks that write one line per call, so a test sees which values were
 * applied, and in what order. The refusal tests start from sample(), spoil one field and expect
 * the start of kFullOrder up to the refused value, so the two have to be changed together.
 */
#include "core/settings/CtrlDataSettings.h"

#include <QTest>

namespace {

struct Log {
    QStringList entries;
    // The lambdas capture this, so the Log has to outlive the hooks it hands out and stay at the
    // same address.
    CtrlDataHooks hooks()
    {
        CtrlDataHooks h;
        h.move = [this](int left, int top) { entries << QString("move %1 %2").arg(left).arg(top); };
        h.setSlider = [this](int i, int v) { entries << QString("HScroll1(%1) %2").arg(i).arg(v); };
        h.setEntryView = [this](int v) { entries << QString("EntryView %1").arg(v); };
        h.setPreviewOpen = [this](int v) { entries << QString("Check4 %1").arg(v); };
        h.setLateNightFare = [this](int v) { entries << QString("Check2 %1").arg(v); };
        h.frame1DblClick = [this](int v) { entries << QString("Frame1_DblClick %1").arg(v); };
        return h;
    }
};

// The order of application differs from the field order of the record: the position comes first,
// and Check4 (previewOpen) comes before Check2 (lateNightFare).
const QStringList kFullOrder { "move -15 30000", "HScroll1(0) 2000", "HScroll1(1) 0", "EntryView 1",
    "Check4 1", "Check2 0", "Frame1_DblClick 1" };

CtrlDataInfo sample()
{
    // Speed 2000 and interval 0 sit on the ends of their ranges, so the unspoiled record is
    // accepted as a whole.
    return { 1, 2000, 0, 0, 1, -15, 30000 };
}

} // namespace

class TestCtrlData : public QObject {
    Q_OBJECT
private slots:
    void getRoundsThePosition()
    {
        // The position is rounded to the nearest integer: 1234.6 becomes 1235, and -7.4 becomes
        // -7, where rounding down would give -8.
        ControlPanelState state { 1, 55, 3000, 1, 0, 1234.6, -7.4 };
        const CtrlDataInfo r = GetCtrlDataInfo(state);
        QCOMPARE(r.entryView, qint16(1));
        QCOMPARE(r.scrollSpeed, 55);
        QCOMPARE(r.scrollInterval, 3000);
        QCOMPARE(r.lateNightFare, qint16(1));
        QCOMPARE(r.previewOpen, qint16(0));
        QCOMPARE(r.left, 1235);
        QCOMPARE(r.top, -7);
    }

    void setInOrder()
    {
        Log log;
        QVERIFY(SetCtrlDataInfo(sample(), log.hooks()).ok());
        QCOMPARE(log.entries, kFullOrder);
    }

    void refusedValueStopsThere_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("code");
        // How many hooks have run before the refusal. A bad speed leaves just the move, so 1; a
        // bad Check2 leaves the move, both sliders, EntryView and Check4, so 5.
        QTest::addColumn<int>("applied");
        QTest::newRow("speed 0, left of its range") << 0 << 0 << 380 << 1;
        QTest::newRow("speed 2001") << 0 << 2001 << 380 << 1;
        // A slider value that doesn't fit a signed 16-bit number (-32768 to 32767) is reported as
        // 6, ahead of the range check that gives 380. So 70000 gives 6, while 2001 gives 380.
        QTest::newRow("speed past 16 bits") << 0 << 70000 << 6 << 1;
        QTest::newRow("interval -1") << 1 << -1 << 380 << 2;
        QTest::newRow("interval 3001") << 1 << 3001 << 380 << 2;
        QTest::newRow("interval below 16 bits") << 1 << -40000 << 6 << 2;
        QTest::newRow("Check4 3") << 2 << 3 << 380 << 4;
        QTest::newRow("Check2 -1") << 3 << -1 << 380 << 5;
    }
    void refusedValueStopsThere()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(int, code);
        QFETCH(int, applied);
        CtrlDataInfo r = sample();
        if (field == 0)
            r.scrollSpeed = value;
        else if (field == 1)
            r.scrollInterval = value;
        else if (field == 2)
            r.previewOpen = qint16(value);
        else
            r.lateNightFare = qint16(value);
        Log log;
        const auto result = SetCtrlDataInfo(r, log.hooks());
        QVERIFY(!result);
        QCOMPARE(result.error().code, code);
        // Compares the whole log, so a hook called for the refused value, or for one after it,
        // fails the test.
        QCOMPARE(log.entries, kFullOrder.mid(0, applied));
    }

    void rangeEndsAreAccepted_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("interval");
        QTest::newRow("lowest") << 1 << 0;
        QTest::newRow("highest") << 2000 << 3000;
    }
    void rangeEndsAreAccepted()
    {
        QFETCH(int, speed);
        QFETCH(int, interval);
        CtrlDataInfo r = sample();
        r.scrollSpeed = speed;
        r.scrollInterval = interval;
        Log log;
        QVERIFY(SetCtrlDataInfo(r, log.hooks()).ok());
        // Entry 0 is the move, so the sliders are at 1 and 2.
        QCOMPARE(log.entries.at(1), QString("HScroll1(0) %1").arg(speed));
        QCOMPARE(log.entries.at(2), QString("HScroll1(1) %1").arg(interval));
    }
};

QTEST_APPLESS_MAIN(TestCtrlData)
#include "tst_ctrldata.moc"
