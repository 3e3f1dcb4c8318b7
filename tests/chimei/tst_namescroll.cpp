/*
 * Drives the scroll without real waiting: a manual clock is moved in frames, and after each step
 * the display is told to advance. Expected positions follow from a fixed rate of 2560 passes a
 * second, each moving the canvas by speed/200 pixels, from 192 just below the viewport to -832 for
 * a 640-pixel canvas. Times are counted from the moment the fixture was set up, which is also when
 * the first name is set, because the clock stands still in between. Changes of speed, pause or
 * name in mid-scroll are then checked against the same arithmetic.
 */
#include "DotProbe.h"
#include "ManualClock.h"
#include "core/chimei/ChimeiDisplay.h"

#include <QtTest>

using chimei::ChimeiDisplay;
using Phase = chimei::NameScroll::Phase;

// Lets Phase be used as a test data column and fetched back.
Q_DECLARE_METATYPE(Phase)

// The scroll of a long name on a clock the test sets: blank pause, rise from
// below, travel until the bottom edge is a viewport height above the top,
// blank pause, again; ended by the next non-empty name.
class TestNameScroll : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cycleOrder_data();
    void cycleOrder();
    void blankDuringPause();
    void defaultSpeedRate();
    void speedZeroBecomesOneAtStart();
    void speedZeroWhileMovingStandsStill();
    void fastSpeedStepsTenPixels();
    void speedReadLive();
    void pauseReadLive();
    void negativePauseIsNoPause();
    void stepsDoNotChangeTheOutcome();
    void shortNameEndsScroll();
    void longNameRestartsScroll();
    void emptyNameLeavesScrollRunning();
    void wakeUpTimes_data();
    void wakeUpTimes();
    void longStallIsBounded();

private:
    // Sets the clock to `ms` after the name was set and advances in frames.
    void runTo(qint64 ms, qint64 frame = 16);

    // Shared with the display: the test moves the time, the display reads it.
    std::shared_ptr<ManualClock> clock_;
    std::unique_ptr<ChimeiDisplay> display_;
    // Clock reading that runTo() counts from; it does not move when a later name is set.
    qint64 start_ = 0;
};

namespace {
// Twenty full-width characters: a canvas of 640 pixels.
const QString kLongName = QStringLiteral("あいうえおかきくけこさしすせそたちつてと");
// A qint64, so that sums such as kWait - 1 match the type of the `at` column exactly.
constexpr qint64 kWait = 1500;
} // namespace

// Runs before every test, and once more by hand inside pauseReadLive() to get a fresh display.
void TestNameScroll::init()
{
    clock_ = std::make_shared<ManualClock>();
    // Not zero, so a display that took the clock reading itself for time elapsed would skip the
    // 1500 ms pause and fail.
    clock_->now = 10000;
    display_ = std::make_unique<ChimeiDisplay>(nullptr, clock_);
    display_->setScrollStartWait(int(kWait));
    start_ = clock_->now;
}

// The target is absolute, not a further delay. A time already reached does nothing, not even an
// advance(), so runTo(0) shows the state straight after SetChimei.
void TestNameScroll::runTo(qint64 ms, qint64 frame)
{
    while (clock_->now < start_ + ms) {
        // Shortens the last step to land exactly on the target: 500 ms in frames of 16 is 31 full
        // frames and one of 4.
        clock_->now = std::min(clock_->now + frame, start_ + ms);
        display_->advance();
    }
}

void TestNameScroll::cycleOrder_data()
{
    QTest::addColumn<qint64>("at"); // ms after SetChimei
    QTest::addColumn<int>("top");
    QTest::addColumn<Phase>("phase");
    // Speed 200: one pixel per pass, 2560 passes a second, so whole numbers.
    QTest::newRow("set") << qint64(0) << 192 << Phase::StartPause;
    // kWait is the first moment of movement, so one millisecond less must still be the pause.
    QTest::newRow("end of pause") << kWait - 1 << 192 << Phase::StartPause;
    QTest::newRow("rise begins") << kWait << 192 << Phase::Moving;
    // One millisecond holds 2.56 passes; only the two complete ones count, giving 192 - 2.
    QTest::newRow("first steps") << kWait + 1 << 190 << Phase::Moving;
    // 100 ms are 256 passes: 192 - 256 = -64.
    QTest::newRow("in view") << kWait + 100 << -64 << Phase::Moving;
    // The bottom edge (top + 640) reaches -192 after 1024 passes, 400 ms.
    QTest::newRow("just before the end") << kWait + 399 << -829 << Phase::Moving;
    QTest::newRow("back below") << kWait + 400 << 192 << Phase::RepeatPause;
    QTest::newRow("still pausing") << 2 * kWait + 399 << 192 << Phase::RepeatPause;
    // The second pause starts at kWait + 400 and lasts kWait, so the second rise begins at 2 *
    // kWait + 400 and is two passes along here.
    QTest::newRow("rises again") << 2 * kWait + 401 << 190 << Phase::Moving;
    QTest::newRow("second cycle") << 2 * kWait + 500 << -64 << Phase::Moving;
}

void TestNameScroll::cycleOrder()
{
    QFETCH(qint64, at);
    QFETCH(int, top);
    QFETCH(Phase, phase);
    display_->setSpeed(200);
    display_->SetChimei(kLongName);
    QCOMPARE(display_->canvasHeight(), 640);
    runTo(at);
    QCOMPARE(display_->canvasTop(), top);
    QCOMPARE(display_->scrollPhase(), phase);
    QVERIFY(display_->scrolling());
}

void TestNameScroll::blankDuringPause()
{
    display_->restoreDesign({ { "Appearance", 0 } }); // a flat one-pixel frame
    display_->setBackColor(0x000000);
    display_->SetChimei(kLongName);
    runTo(kWait / 2);
    const QImage shown = display_->render();
    const QRect client(1, 1, 34, 190); // inside the frame and the control's width
    bool blank = true;
    for (int y = client.top(); y <= client.bottom(); ++y)
        for (int x = client.left(); x <= client.right(); ++x)
            blank = blank && shown.pixel(x, y) == qRgb(0, 0, 0);
    QVERIFY2(blank, "nothing shows while the name waits below the viewport");
    // Three seconds at the default 64 pixels a second move the canvas by 192, so its top is now
    // level with the viewport's.
    runTo(kWait + 3000);
    QVERIFY(!dotprobe::litPixels(display_->render(), qRgb(0, 0, 0), client).isEmpty());
}

void TestNameScroll::defaultSpeedRate()
{
    QCOMPARE(display_->speed(), 5);
    display_->SetChimei(kLongName);
    runTo(kWait + 1000);
    // Speed 5 is 1/40 pixel per pass, and 2560 passes make 64 pixels.
    QCOMPARE(display_->canvasTop(), 192 - 64); // two glyph cells a second
    runTo(kWait + 2000);
    QCOMPARE(display_->canvasTop(), 192 - 128);
}

void TestNameScroll::speedZeroBecomesOneAtStart()
{
    display_->setSpeed(0);
    display_->SetChimei(kLongName);
    // Setting the speed and name may already have marked the design as changed; cleared here, the
    // flag can only come from the correction at the start of the rise.
    display_->clearDesignChanged();
    runTo(kWait - 1);
    QCOMPARE(display_->speed(), 0);
    runTo(kWait);
    QCOMPARE(display_->speed(), 1);
    QVERIFY(display_->designChanged());
    runTo(kWait + 1000); // 2560 passes of 1/200 pixel
    // 2560/200 is 12.8 pixels, and 192 - 12.8 = 179.2 is shown as 179.
    QCOMPARE(display_->canvasTop(), 179);
}

void TestNameScroll::speedZeroWhileMovingStandsStill()
{
    display_->setSpeed(200);
    display_->SetChimei(kLongName);
    runTo(kWait + 100);
    QCOMPARE(display_->canvasTop(), -64);
    display_->setSpeed(0);
    // -1 means that nothing will change by itself, so no wake-up has to be planned.
    QCOMPARE(display_->msUntilNextChange(), qint64(-1));
    runTo(kWait + 10000, 1000);
    QCOMPARE(display_->canvasTop(), -64);
    QCOMPARE(display_->speed(), 0);
    QVERIFY(display_->scrolling());
}

void TestNameScroll::fastSpeedStepsTenPixels()
{
    display_->setSpeed(2000);
    display_->SetChimei(kLongName);
    runTo(kWait + 1); // two passes
    // Speed 2000 is ten pixels per pass: 192 - 2 * 10, then 192 - 5 * 10 a millisecond later.
    QCOMPARE(display_->canvasTop(), 172);
    runTo(kWait + 2); // five passes
    QCOMPARE(display_->canvasTop(), 142);
}

void TestNameScroll::speedReadLive()
{
    display_->setSpeed(200);
    display_->SetChimei(kLongName);
    runTo(kWait + 100);
    QCOMPARE(display_->canvasTop(), -64);
    display_->setSpeed(100);
    runTo(kWait + 200); // 256 passes of half a pixel
    // The new speed applies only from the change on: -64 less 128 pixels. Recomputing the whole
    // way at speed 100 would give -64 again.
    QCOMPARE(display_->canvasTop(), -192);
}

void TestNameScroll::pauseReadLive()
{
    display_->setSpeed(200);
    display_->SetChimei(kLongName);
    runTo(500);
    display_->setScrollStartWait(800);
    runTo(799);
    QCOMPARE(display_->scrollPhase(), Phase::StartPause);
    runTo(801);
    QCOMPARE(display_->scrollPhase(), Phase::Moving);
    // The shortened pause counts from when the name was set, not from the change, so at 801 ms the
    // rise is one millisecond old.
    QCOMPARE(display_->canvasTop(), 190);

    // Cut below the time already waited: the rise starts now, no jump.
    init();
    display_->setSpeed(200);
    display_->SetChimei(kLongName);
    runTo(1000);
    display_->setScrollStartWait(200);
    display_->advance();
    QCOMPARE(display_->scrollPhase(), Phase::Moving);
    // 800 ms more than the new pause have passed, but they are not turned into movement: the
    // canvas still stands at its starting place.
    QCOMPARE(display_->canvasTop(), 192);
    runTo(1001);
    QCOMPARE(display_->canvasTop(), 190);
}

void TestNameScroll::negativePauseIsNoPause()
{
    display_->setSpeed(200);
    display_->setScrollStartWait(-5);
    display_->SetChimei(kLongName);
    display_->advance();
    QCOMPARE(display_->scrollPhase(), Phase::Moving);
    runTo(1);
    QCOMPARE(display_->canvasTop(), 190);
}

void TestNameScroll::stepsDoNotChangeTheOutcome()
{
    // A second clock with the same reading, so both displays start their names at the same moment.
    auto other = std::make_shared<ManualClock>();
    other->now = clock_->now;
    ChimeiDisplay jumping(nullptr, other);
    jumping.setScrollStartWait(int(kWait));
    display_->SetChimei(kLongName);
    jumping.SetChimei(kLongName);
    // At the default speed the 1024 pixels take 16 s, so these times fall in the first pause,
    // twice in the first rise, in the second pause (which ends at kWait + 17500) and in the second
    // rise.
    for (const qint64 at : { qint64(700), kWait + 333, kWait + 9000, kWait + 17000, kWait + 19777 }) {
        // One display gets there in steps of 7 ms, the other in a single advance() across phase
        // changes; leftover fractions must not be lost in either.
        runTo(at, 7);
        other->now = start_ + at;
        jumping.advance();
        QCOMPARE(jumping.canvasTop(), display_->canvasTop());
        QCOMPARE(jumping.scrollPhase(), display_->scrollPhase());
    }
}

void TestNameScroll::shortNameEndsScroll()
{
    display_->setSpeed(200);
    display_->SetChimei(kLongName);
    runTo(kWait + 100);
    display_->SetChimei(QStringLiteral("駅前"));
    QVERIFY(!display_->scrolling());
    QCOMPARE(display_->canvasTop(), 0);
    // Two characters of the short name leave the canvas exactly as high as the viewport, so there
    // is nothing to scroll.
    QCOMPARE(display_->canvasHeight(), 192);
    QCOMPARE(display_->msUntilNextChange(), qint64(-1));
    runTo(kWait + 10000, 100);
    QCOMPARE(display_->canvasTop(), 0);
    QVERIFY(display_->canvas().dotCount() > 0);
}

void TestNameScroll::longNameRestartsScroll()
{
    display_->setSpeed(200);
    display_->SetChimei(kLongName);
    runTo(kWait + 100);
    display_->SetChimei(QStringLiteral("七文字の駅名だ"));
    // Seven characters of 32 pixels, just over the 192 of the viewport, are enough to scroll.
    QCOMPARE(display_->canvasHeight(), 224);
    QCOMPARE(display_->canvasTop(), 192);
    QCOMPARE(display_->scrollPhase(), Phase::StartPause);
    // Still counted from the fixture's start: the second name came at kWait + 100 and waits a full
    // kWait of its own.
    runTo(kWait + 100 + kWait - 1);
    QCOMPARE(display_->canvasTop(), 192);
    runTo(kWait + 100 + kWait + 1);
    QCOMPARE(display_->canvasTop(), 190);
}

void TestNameScroll::emptyNameLeavesScrollRunning()
{
    display_->setSpeed(200);
    display_->SetChimei(kLongName);
    runTo(kWait + 100);
    QCOMPARE(display_->canvasTop(), -64);
    display_->SetChimei(QString());
    QCOMPARE(display_->canvasTop(), 0);
    QCOMPARE(display_->canvas().dotCount(), 0);
    QVERIFY(display_->scrolling());
    QCOMPARE(display_->canvasHeight(), 640);
    // 101 ms are 258 complete passes, 192 - 258 = -66. The 0 reported right after the empty name
    // is not where the movement resumes.
    runTo(kWait + 101); // the blank canvas moves on from where the name was
    QCOMPARE(display_->canvasTop(), -66);
    display_->SetChimei(QStringLiteral("駅"));
    QVERIFY(!display_->scrolling());
    QCOMPARE(display_->canvasTop(), 0);
}

void TestNameScroll::wakeUpTimes_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("pixels");
    QTest::newRow("default speed, a pixel") << 5 << 1;
    QTest::newRow("default speed, a dot row") << 5 << 2;
    QTest::newRow("slow, a dot row") << 1 << 2;
    QTest::newRow("fast, a dot row") << 300 << 2;
}

void TestNameScroll::wakeUpTimes()
{
    QFETCH(int, speed);
    QFETCH(int, pixels);
    display_->setSpeed(speed);
    QCOMPARE(display_->msUntilNextChange(pixels), qint64(-1));
    display_->SetChimei(kLongName);
    runTo(500);
    // During the pause the answer is the rest of the pause, whatever the number of pixels asked
    // for.
    QCOMPARE(display_->msUntilNextChange(pixels), kWait - 500);
    runTo(kWait + 40);
    // Waking at the time given finds the canvas moved by that much, a
    // millisecond earlier not yet.
    for (int i = 0; i < 5; ++i) {
        const int top = display_->canvasTop();
        const qint64 due = display_->msUntilNextChange(pixels);
        QVERIFY(due > 0);
        // Turns the remaining wait into the absolute time that runTo() expects.
        const qint64 at = clock_->now - start_ + due;
        runTo(at - 1, 1);
        QVERIFY(display_->canvasTop() > top - pixels);
        runTo(at, 1);
        // Not an equality, since a fast canvas can overshoot: at speed 300 a pass is 1.5 pixels
        // and a millisecond holds two or three passes.
        QVERIFY2(
            display_->canvasTop() <= top - pixels, qPrintable(QString::number(display_->canvasTop() - top)));
    }
}

void TestNameScroll::longStallIsBounded()
{
    display_->setSpeed(5);
    display_->SetChimei(kLongName);
    // An hour passes in one step, over two hundred full cycles at this speed.
    clock_->now += 3600 * 1000;
    display_->advance();
    QVERIFY(display_->scrolling());
    QVERIFY(display_->canvasTop() <= 192);
    // The lowest position of the travel: bottom edge -192 less the height of 640.
    QVERIFY(display_->canvasTop() >= -832);
}

QTEST_MAIN(TestNameScroll)
#include "tst_namescroll.moc"
