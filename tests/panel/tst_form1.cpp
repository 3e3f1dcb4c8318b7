/*
 * Checks the Form1 panel window from three sides: what it paints, how it moves under the mouse and
 * in stored coordinates, and how the setup of one fare cell spreads to the others. Painting is
 * read from renderImage() pixel by pixel, mostly without showing the window, while dragging needs
 * a shown window and hand-built mouse events. The setup tests fill the 24 fare cells, start from a
 * double-click and compare all cells afterwards. Every test function builds its own Form1, so what
 * carries over between tests is the interaction mode and its records, which init() resets first.
 */
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/panel/BuiltInPanelPicture.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"
#include "support/DialogDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

Q_DECLARE_METATYPE(TaggedValue)

namespace {

// Both default colours are compared exactly: the background one pixel inside a cell's corner, the
// lit colour by counting its pixels.
const QColor kDefaultCellBack(128, 128, 128);
const QColor kDefaultLit(248, 210, 114);

// Takes red from 157 to 237 with blue within 9 of it; green is not looked at. That is enough to
// tell the bezel from pure blue, whose red is 0.
bool isLightGrey(QRgb c)
{
    return qRed(c) > 0x9c && qRed(c) < 0xee && qAbs(qRed(c) - qBlue(c)) < 10;
}
bool isBlack(QRgb c)
{
    return qRed(c) < 0x14 && qGreen(c) < 0x14 && qBlue(c) < 0x14;
}
// Red from 48 to 72, both ends included, so it overlaps neither isBlack(), which stops at 19, nor
// isLightGrey(), which starts at 157.
bool isDarkGrey(QRgb c)
{
    return qRed(c) >= 0x30 && qRed(c) <= 0x48 && qAbs(qRed(c) - qBlue(c)) < 10;
}

// The area is in image pixels and must lie inside the image. Only exact matches count, so blended
// edge pixels are left out.
int countColour(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive comparisons.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// Values before a setup is copied, and what each cell shows afterwards.
const TaggedValue kValues[] = { 10, 0, "AB", -1, 120, "" };
// Must equal the length of kValues, since fillCells() and valueOf() index the array up to it.
// Cells beyond it hold ten times their number, so cell 20 holds 200.
constexpr int kValueCount = 6;

// Cell k takes kValues[k - 1], so cell 4 gets -1 and cell 6 the empty text. Cell 0 is left alone,
// as it is not one of the fare cells.
void fillCells(Form1 &form)
{
    for (int k = 1; k <= 24; ++k)
        form.Degit(k)->setValue(k <= kValueCount ? kValues[k - 1] : TaggedValue(k * 10));
}

// Repeats the rule of fillCells() so that tests can check that a cell kept its value; the two must
// change together.
TaggedValue valueOf(int k)
{
    return k <= kValueCount ? kValues[k - 1] : TaggedValue(k * 10);
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row. A test that switched
    // headless mode off therefore cannot affect the next one, even if it stopped at a failed
    // check, and each count of dialogs starts from zero.
    void init()
    {
        interaction::setHeadless(true);
        interaction::clearRecords();
    }

    void caption_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("caption");
        QTest::newRow("program's own name") << "michikaze" << QStringLiteral("ミチカゼ - 型番:michikaze");
        QTest::newRow("renamed executable") << "LF-2000" << QStringLiteral("ミチカゼ - 型番:LF-2000");
        QTest::newRow("Japanese name")
            << QStringLiteral("路線バス") << QStringLiteral("ミチカゼ - 型番:路線バス");
    }
    void caption()
    {
        QFETCH(QString, baseName);
        QFETCH(QString, caption);
        Form1 form;
        form.setModelCaption(baseName);
        QCOMPARE(form.windowTitle(), caption);
    }

    void roundRegion()
    {
        Form1 form;
        // An empty mask means the window is not clipped yet; the rounding comes only with the call
        // below.
        QVERIFY(form.mask().isEmpty());
        form.applyRoundRegion();
        const QRegion mask = form.mask();
        QCOMPARE(mask.boundingRect(), QRect(0, 0, 564, 234));
        for (QPoint corner : { QPoint(0, 0), QPoint(563, 0), QPoint(0, 233), QPoint(563, 233) })
            QVERIFY(!mask.contains(corner));
        // Direct neighbours of the corners stay inside, so at the top left exactly the one pixel
        // (0, 0) is cut, not a wider curve.
        for (QPoint p : { QPoint(1, 0), QPoint(0, 1), QPoint(562, 0), QPoint(563, 232), QPoint(282, 117) })
            QVERIFY(mask.contains(p));
    }

    // Without being shown: the picture, the cells over it, hidden controls left out.
    void renderImageShowsPictureAndCells()
    {
        Form1 form;
        QVERIFY(!form.isVisible());
        // At this size one image pixel is one window pixel, which is why the cells' geometry can
        // be used below as image coordinates.
        QImage image = form.renderImage();
        QCOMPARE(image.size(), QSize(564, 234));
        QVERIFY(isLightGrey(image.pixel(3, 117))); // bezel
        QVERIFY(isBlack(image.pixel(550, 117))); // face
        QVERIFY(isBlack(image.pixel(150, 12))); // under the hidden Degit(0)
        QVERIFY(isDarkGrey(image.pixel(26, 110))); // the stop-name slot
        for (int k : { 1, 12, 24 }) {
            const QRect cell = form.Degit(k)->geometry();
            QCOMPARE(image.pixelColor(cell.left() + 1, cell.top() + 1), kDefaultCellBack);
            // A new cell shows no lit pixels, which gives the count after setValue() a baseline of
            // zero.
            QCOMPARE(countColour(image, cell, kDefaultLit), 0);
        }

        form.Degit(12)->setValue(TaggedValue(1234));
        image = form.renderImage();
        // The threshold only asks that digits are clearly drawn, without tying the test to their
        // exact shape. The neighbouring cell must stay unlit, so the value did not spill over.
        QVERIFY(countColour(image, form.Degit(12)->geometry(), kDefaultLit) > 40);
        QCOMPARE(countColour(image, form.Degit(11)->geometry(), kDefaultLit), 0);
    }

    void renderImageKeepsTheRoundedCorners()
    {
        Form1 form;
        form.applyRoundRegion();
        const QImage image = form.renderImage();
        // Pixels outside the mask come out fully transparent, while (1, 0), the first one inside
        // it, is fully opaque.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(563, 233)), 0);
        QCOMPARE(qAlpha(image.pixel(1, 0)), 255);
        QCOMPARE(qAlpha(image.pixel(282, 117)), 255);
    }

    // A user picture from the top-left at its own size, the rest in the
    // window's button face.
    void renderImageShowsUserPicture()
    {
        Form1 form;
        // Small enough that no control covers its bottom-right corner.
        QImage red(80, 15, QImage::Format_RGB32);
        red.fill(Qt::red);
        form.setPicture(PanelPicture::fromImage(red));
        QVERIFY(form.picture().isUserImage());
        const QImage image = form.renderImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(image.pixelColor(79, 14), QColor(Qt::red));
        const QColor face = form.palette().color(QPalette::Button);
        // If the button face happened to be red, the checks below could not tell the picture from
        // its surroundings.
        QVERIFY(face != QColor(Qt::red));
        // The picture ends at (79, 14), so (80, 5) is the first column to its right and (10, 15)
        // the first row below it. A stretched or tiled picture would fail here.
        QCOMPARE(image.pixelColor(80, 5), face);
        QCOMPARE(image.pixelColor(10, 15), face);
        QCOMPARE(image.pixelColor(70, 100), face);
        QCOMPARE(image.pixelColor(550, 200), face);
    }

    // The window repaints from a copy of its picture; a new picture or
    // button face must not leave the old one on screen.
    void repaintFollowsPictureAndButtonFace()
    {
        Form1 form;
        QVERIFY(isLightGrey(form.renderImage().pixel(3, 117)));
        // Larger than the 564 by 234 window, so that the sampled pixel is covered by the picture.
        QImage blue(600, 300, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        form.setPicture(PanelPicture::fromImage(blue));
        QCOMPARE(form.renderImage().pixelColor(3, 117), QColor(Qt::blue));
        // With a null picture the button face shows through, so the colour changes that follow
        // become visible.
        form.setPicture(PanelPicture());
        QPalette palette = form.palette();
        palette.setColor(QPalette::Button, QColor(0x11, 0x22, 0x33));
        form.setPalette(palette);
        QCOMPARE(form.renderImage().pixelColor(3, 117), QColor(0x11, 0x22, 0x33));
        // The second colour change comes with no change of picture, so a copy renewed only by
        // setPicture() would still show the previous colour here.
        palette.setColor(QPalette::Button, QColor(0x44, 0x55, 0x66));
        form.setPalette(palette);
        QCOMPARE(form.renderImage().pixelColor(3, 117), QColor(0x44, 0x55, 0x66));
    }

    // The background drawn ahead is the one the window would draw itself;
    // one drawn for a picture, zoom or colour changed meanwhile is not shown.
    void backgroundDrawnAhead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing") << "";
        QTest::newRow("picture") << "picture";
        QTest::newRow("zoom") << "zoom";
        QTest::newRow("button face") << "face";
    }

    // Two forms get the same cells and the same change, but only one draws its background before
    // the change. Their images must be equal, whether the background drawn ahead could be used or
    // had to be dropped.
    void backgroundDrawnAhead()
    {
        QFETCH(QString, change);
        const auto changed = [&change](Form1 &form) {
            if (change == "picture") {
                QImage blue(600, 300, QImage::Format_RGB32);
                blue.fill(Qt::blue);
                form.setPicture(PanelPicture::fromImage(blue));
            } else if (change == "zoom") {
                form.setZoom(1.5);
            } else if (change == "face") {
                form.setPicture(PanelPicture());
                QPalette palette = form.palette();
                palette.setColor(QPalette::Button, QColor(0x11, 0x22, 0x33));
                form.setPalette(palette);
            }
        };
        Form1 expected;
        fillCells(expected);
        changed(expected);
        Form1 ahead;
        fillCells(ahead);
        // Dropping the picture first makes the background drawn ahead consist of the button face.
        // The later change then differs from it by colour alone, since setting a null picture
        // again changes nothing visible.
        if (change == "face")
            ahead.setPicture(PanelPicture());
        ahead.drawBackgroundAhead();
        changed(ahead);
        QCOMPARE(ahead.renderImage(), expected.renderImage());
    }

    // Rendered for a high-density screen, the picture is drawn at that
    // density, not enlarged from scale 1.
    void picturePaintedAtTheDevicesScale()
    {
        Form1 form;
        // 1128 by 468 device pixels at ratio 2 still measure 564 by 234 in the painter's units, so
        // the form paints at its normal size with twice the detail.
        QImage image(QSize(564, 234) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        form.render(&image);
        const QImage expected = builtinpanel::render(2);
        // The note under the grid and the maker's mark: no control covers them.
        for (const QRect &area : { QRect(162, 276, 500, 50), QRect(900, 420, 200, 30) })
            QCOMPARE(image.copy(area).convertToFormat(QImage::Format_RGB32),
                expected.copy(area).convertToFormat(QImage::Format_RGB32));
    }

    // Holder 0 starts with the built-in picture and holders 1 and 2 can be set. Writing to index 3
    // is ignored and reading it gives a null picture.
    void imgResHolders()
    {
        Form1 form;
        form.setImgRes(1, form.imgRes(0));
        form.setImgRes(2, PanelPicture::fromImage(QImage(4, 4, QImage::Format_RGB32)));
        form.setImgRes(3, PanelPicture::builtIn()); // no such holder
        QVERIFY(form.imgRes(1).isBuiltIn());
        QVERIFY(form.imgRes(2).isUserImage());
        QVERIFY(form.imgRes(3).isNull());
        QVERIFY(form.imgRes(0).isBuiltIn());
    }

    void clockTick_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<double>("hour");
        QTest::addColumn<double>("minute");
        QTest::addColumn<QString>("hourShown"); // the cell blanks zero
        QTest::newRow("midnight") << QTime(0, 0, 0) << 0.0 << 0.0 << "";
        QTest::newRow("morning, one-digit hour and minute") << QTime(9, 5, 30) << 9.0 << 5.0 << "9";
        QTest::newRow("last minute of the day") << QTime(23, 59, 59) << 23.0 << 59.0 << "23";
        // The seconds and milliseconds must not round the minute up.
        QTest::newRow("noon") << QTime(12, 30, 1, 999) << 12.0 << 30.0 << "12";
    }
    void clockTick()
    {
        QFETCH(QTime, now);
        QFETCH(double, hour);
        QFETCH(double, minute);
        QFETCH(QString, hourShown);
        Form1 form;
        form.setClock([now] { return now; });
        // Calling the handler directly makes the result independent of the event loop and of real
        // time.
        form.Timer1_Timer();
        QCOMPARE(form.TimeDegit(0)->value(), TaggedValue(hour));
        QCOMPARE(form.TimeDegit(1)->value(), TaggedValue(minute));
        QCOMPARE(form.TimeDegit(0)->shownText(), hourShown);
    }

    void timerDrivesTheClock()
    {
        Form1 form;
        form.setClock([] { return QTime(17, 42, 0); });
        // Still zero before the timer has fired, so the 42 seen later must come from a tick.
        QCOMPARE(form.TimeDegit(1)->value(), TaggedValue(0));
        form.Timer1()->setInterval(0);
        form.Timer1()->start();
        // An interval of 0 fires as soon as the event loop runs, and this check keeps running the
        // loop until the minute appears or the wait times out.
        QTRY_COMPARE(form.TimeDegit(1)->value(), TaggedValue(42.0));
        QCOMPARE(form.TimeDegit(0)->value(), TaggedValue(17.0));
    }

    void position_data()
    {
        QTest::addColumn<QPoint>("twips");
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<QPoint>("back");
        QTest::newRow("top-left") << QPoint(0, 0) << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("whole pixels") << QPoint(1500, 3000) << QPoint(100, 200) << QPoint(1500, 3000);
        // One pixel is 15 twips. 1507 / 15 is 100.47 and goes to 100, 3008 / 15 is 200.53 and goes
        // to 201, so reading back gives 1500 and 3015 rather than the stored numbers.
        QTest::newRow("between pixels, rounded")
            << QPoint(1507, 3008) << QPoint(100, 201) << QPoint(1500, 3015);
        QTest::newRow("off the screen's left and top")
            << QPoint(-1500, -45) << QPoint(-100, -3) << QPoint(-1500, -45);
        QTest::newRow("far outside the screen")
            << QPoint(150000, 90000) << QPoint(10000, 6000) << QPoint(150000, 90000);
        // The extremes a settings file can hold neither overflow nor wrap:
        // they go to the nearest pixel, and the lowest, just past a whole
        // pixel, reads back saturated, as stored.
        QTest::newRow("32-bit extremes")
            << QPoint(INT_MAX, INT_MIN) << QPoint(143165576, -143165577) << QPoint(2147483640, INT_MIN);
        // Both values are exact multiples of 15, so they come back unchanged and without
        // saturation.
        QTest::newRow("next to the extremes")
            << QPoint(INT_MAX - 7, INT_MIN + 8) << QPoint(143165576, -143165576)
            << QPoint(2147483640, -2147483640);
    }
    void position()
    {
        QFETCH(QPoint, twips);
        QFETCH(QPoint, pixels);
        QFETCH(QPoint, back);
        Form1 form;
        form.setPositionTwips(twips);
        QCOMPARE(form.pos(), pixels);
        QCOMPARE(form.positionTwips(), back);
    }

    void drag_data()
    {
        QTest::addColumn<QString>("pressedOn"); // a control's objectName, or "" for the window
        QTest::addColumn<QPoint>("at"); // in the pressed widget
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("face of the picture") << "" << QPoint(300, 200) << int(Qt::LeftButton) << true;
        QTest::newRow("bezel") << "" << QPoint(3, 117) << int(Qt::LeftButton) << true;
        QTest::newRow("between two cells") << "" << QPoint(138, 50) << int(Qt::LeftButton) << true;
        QTest::newRow("under the hidden clock cell") << "" << QPoint(370, 10) << int(Qt::LeftButton) << true;
        QTest::newRow("right button") << "" << QPoint(300, 200) << int(Qt::RightButton) << false;
        QTest::newRow("a ticket-number label")
            << "lblSeiriNum(2)" << QPoint(20, 8) << int(Qt::LeftButton) << false;
        QTest::newRow("a fare cell") << "Degit(3)" << QPoint(20, 10) << int(Qt::LeftButton) << false;
        QTest::newRow("the stop-name display")
            << "ChimeiCtl" << QPoint(17, 90) << int(Qt::LeftButton) << false;
    }
    // Events go straight to the target widget, without the window system. Qt hands a mouse event
    // that a widget ignores to its parent, so the rows with a control also show that its press
    // does not reach the window as a drag.
    void drag()
    {
        QFETCH(QString, pressedOn);
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(bool, moves);
        Form1 form;
        form.move(50, 40);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Read after the window is exposed, since showing it may place it elsewhere than move()
        // asked for.
        const QPoint start = form.pos();
        QWidget *target = pressedOn.isEmpty() ? &form : form.findChild<QWidget *>(pressedOn);
        QVERIFY(target);
        const auto b = Qt::MouseButton(button);

        // Fixed once at the press. The local position is worked out anew for each later event,
        // because the window itself moves under the pointer.
        const QPoint global = target->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, b, b, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        // The steps are offsets from the press, not from one another, so the window ends at (30,
        // 15) from its start and not at their sum of (65, 31).
        for (QPoint step : { QPoint(10, 4), QPoint(25, 12), QPoint(30, 15) }) {
            QMouseEvent move(QEvent::MouseMove, target->mapFromGlobal(global + step), global + step,
                Qt::NoButton, b, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(global + QPoint(30, 15)),
            global + QPoint(30, 15), b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        QCOMPARE(form.pos(), moves ? start + QPoint(30, 15) : start);

        // Moving without the button after the release no longer drags.
        QMouseEvent after(QEvent::MouseMove, target->mapFromGlobal(global + QPoint(80, 80)),
            global + QPoint(80, 80), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &after);
        QCOMPARE(form.pos(), moves ? start + QPoint(30, 15) : start);
    }

    // A press on the background moves the window only once the pointer has
    // gone the drag distance with the button down; a click, or a tremble
    // of the hand, leaves it where it is.
    void dragStartsAtTheDragDistance_data()
    {
        QTest::addColumn<QList<QPoint>>("path"); // pointer positions after the press, from it
        QTest::addColumn<QPoint>("moved");
        // Taken from the application rather than fixed, so the rows stay just below and just at
        // the threshold whatever the platform sets.
        const int d = QApplication::startDragDistance();
        QTest::newRow("a click") << QList<QPoint> {} << QPoint();
        QTest::newRow("one pixel") << QList<QPoint> { { 1, 0 } } << QPoint();
        // In each of these positions the horizontal and vertical offsets add up to less than d.
        // With d = 10 the sums are 2, 9 and 9, so no drag begins.
        QTest::newRow("short of the distance")
            << QList<QPoint> { { 1, 1 }, { d - 2, 1 }, { 0, d - 1 } } << QPoint();
        // Once the distance is reached the window moves by the full offset; the threshold is not
        // subtracted from it.
        QTest::newRow("the distance") << QList<QPoint> { { d, 0 } } << QPoint(d, 0);
        // The second position starts the drag, and from then on the window follows the pointer
        // even back inside the distance, ending at (1, 1).
        QTest::newRow("past it, then back")
            << QList<QPoint> { { 2, 0 }, { 0, d + 5 }, { 1, 1 } } << QPoint(1, 1);
    }
    void dragStartsAtTheDragDistance()
    {
        QFETCH(QList<QPoint>, path);
        QFETCH(QPoint, moved);
        Form1 form;
        form.move(50, 40);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPoint start = form.pos();
        const QPoint at(300, 200);
        const QPoint global = form.mapToGlobal(at);
        QMouseEvent press(
            QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &press);
        // Starts at the press point, so a row with an empty path releases the button where it was
        // pressed.
        QPoint last = global;
        for (QPoint step : path) {
            last = global + step;
            QMouseEvent move(QEvent::MouseMove, form.mapFromGlobal(last), last, Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
            QApplication::sendEvent(&form, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, form.mapFromGlobal(last), last, Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &release);
        QCOMPARE(form.pos(), start + moved);
        // Nothing follows the pointer after the release.
        const QPoint away = last + QPoint(40, 40);
        QMouseEvent after(
            QEvent::MouseMove, form.mapFromGlobal(away), away, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &after);
        QCOMPARE(form.pos(), start + moved);
    }

    // A panel filling its screen is not dragged off it.
    void fullScreenIsNotDragged()
    {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.enterFullScreen();
        // The new size may arrive only after some events have been handled, so the check waits for
        // it before reading the start position.
        QTRY_COMPARE(form.size(), form.screen()->geometry().size());
        const QPoint start = form.pos();
        const QPoint at(5, 5);
        const QPoint global = form.mapToGlobal(at);
        QMouseEvent press(
            QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &press);
        // Far past the distance used in the tests above, so only full screen can be what holds the
        // window in place.
        const QPoint to = global + QPoint(60, 40);
        QMouseEvent move(
            QEvent::MouseMove, form.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, form.mapFromGlobal(to), to, Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &release);
        QCOMPARE(form.pos(), start);
    }

    void setupWithUserSetFalseDoesNothing()
    {
        Form1 form;
        QWidget controlPanel;
        form.setControlPanel(&controlPanel);
        fillCells(form);
        form.Degit(5)->setUserSet(false);
        // Cell 5 gets values that differ from the defaults, so any copying to the other cells
        // would show as something other than 0.
        form.Degit(5)->setZeroMode(3);
        form.Degit(5)->setShift(1);
        form.Degit(5)->setFillZero(3);
        form.Degit_DblClick(5);
        QCOMPARE(interaction::dialogs().size(), 0);
        QVERIFY(controlPanel.isEnabled());
        for (int k = 1; k <= 24; ++k) {
            if (k == 5)
                continue;
            QCOMPARE(form.Degit(k)->zeroMode(), 0);
            QCOMPARE(form.Degit(k)->shift(), 0);
            QCOMPARE(form.Degit(k)->fillZero(), 0);
        }
    }

    // Fare cells are numbered 1 to 24. Index 0 is a cell that exists but is hidden, while 25 and
    // -1 lie outside the range and must return without opening a dialog.
    void notAFareCellDoesNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("hidden cell 0") << 0;
        QTest::newRow("25") << 25;
        QTest::newRow("-1") << -1;
    }
    void notAFareCellDoesNothing()
    {
        QFETCH(int, index);
        Form1 form;
        form.Degit_DblClick(index);
        QCOMPARE(interaction::dialogs().size(), 0);
    }

    // The dialog confirmed as it opened: the source cell's setup goes to
    // every fare cell, each keeps its value and redraws with the new setup.
    void confirmedSetupGoesToAllCells_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("zeroMode");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("fillZero");
        QTest::addColumn<QStringList>("shown"); // cells 1..6 afterwards
        // Zero, -1 and the empty text become 0, the number is padded to three digits and the shift
        // adds one space on the right: 10 gives "010 ". The text AB is not padded.
        QTest::newRow("zero as 0, shifted, three digits")
            << 7 << 3 << 1 << 3 << QStringList { "010 ", "000 ", "AB ", "000 ", "120 ", "000 " };
        QTest::newRow("-1 as 0, 0 blank")
            << 24 << 2 << 0 << 0 << QStringList { "10", "", "AB", "0", "120", "" };
        // The cell shows four characters. Shifting 120 by two would need five, so the leftmost
        // digit is lost and "20  " remains. With mode 0, zero is blank and -1 is shown as it is.
        QTest::newRow("from the first cell, shift 2")
            << 1 << 0 << 2 << 0 << QStringList { "10  ", "  ", "AB  ", "-1  ", "20  ", "  " };
    }
    void confirmedSetupGoesToAllCells()
    {
        QFETCH(int, source);
        QFETCH(int, zeroMode);
        QFETCH(int, shift);
        QFETCH(int, fillZero);
        QFETCH(QStringList, shown);
        Form1 form;
        QWidget controlPanel;
        form.setControlPanel(&controlPanel);
        fillCells(form);
        form.Degit(source)->setZeroMode(zeroMode);
        form.Degit(source)->setShift(shift);
        form.Degit(source)->setFillZero(fillZero);

        form.Degit_DblClick(source);
        QCOMPARE(interaction::dialogs().size(), 1);
        QVERIFY(controlPanel.isEnabled());
        for (int k = 1; k <= 24; ++k) {
            const M_Degit *cell = form.Degit(k);
            QCOMPARE(cell->zeroMode(), zeroMode);
            QCOMPARE(cell->shift(), shift);
            QCOMPARE(cell->fillZero(), fillZero);
            QCOMPARE(cell->value(), valueOf(k));
            if (k <= kValueCount)
                QCOMPARE(cell->shownText(), shown[k - 1]);
        }
        // Cell 0 and the clock cells are no fare cells.
        QCOMPARE(form.Degit(0)->shift(), 0);
        QCOMPARE(form.TimeDegit(0)->shift(), 0);
    }

    // Driving the real dialog: the control panel waits while it is open,
    // the operator's choice reaches every cell.
    void operatorChoiceGoesToAllCells()
    {
        // The real dialog has to open here, instead of being confirmed automatically.
        interaction::setHeadless(false);
        Form1 form;
        QWidget controlPanel;
        form.setControlPanel(&controlPanel);
        fillCells(form);
        bool panelDisabledMeanwhile = false;
        bool answered = false;
        // Registered before the double-click, because that call returns only after the dialog has
        // been closed; the callback works while it is open.
        whenDialogOpens<QWidget>([&](QWidget *dialog) {
            panelDisabledMeanwhile = !controlPanel.isEnabled();
            dialog->findChild<QComboBox *>("cboZeroMode")->setCurrentIndex(1);
            dialog->findChild<QSpinBox *>("spnShift")->setValue(1);
            dialog->findChild<QSpinBox *>("spnFillZero")->setValue(2);
            dialog->findChild<QPushButton *>("cmdOK")->click();
            // Set last, so it proves that the callback found all the dialog's controls and went
            // through to the end.
            answered = true;
        });
        form.Degit_DblClick(9);
        QVERIFY(answered);
        QVERIFY(panelDisabledMeanwhile);
        QVERIFY(controlPanel.isEnabled());
        for (int k = 1; k <= 24; ++k) {
            QCOMPARE(form.Degit(k)->zeroMode(), 1);
            QCOMPARE(form.Degit(k)->shift(), 1);
            QCOMPARE(form.Degit(k)->fillZero(), 2);
            QCOMPARE(form.Degit(k)->value(), valueOf(k));
        }
        // Two digits and a shift of one: 10 stays "10 ", while 0 and the empty text both become
        // "00 ".
        QCOMPARE(form.Degit(1)->shownText(), QStringLiteral("10 "));
        QCOMPARE(form.Degit(2)->shownText(), QStringLiteral("00 "));
        QCOMPARE(form.Degit(6)->shownText(), QStringLiteral("00 "));
    }

    void cancelledSetupChangesNoOtherCell()
    {
        interaction::setHeadless(false);
        Form1 form;
        QWidget controlPanel;
        form.setControlPanel(&controlPanel);
        fillCells(form);
        form.Degit(4)->setZeroMode(2);
        form.Degit(4)->setShift(1);
        bool answered = false;
        whenDialogOpens<QWidget>([&](QWidget *dialog) {
            // Changes a field before cancelling, so that keeping mode 2 in the source cell shows
            // the choice was thrown away.
            dialog->findChild<QComboBox *>("cboZeroMode")->setCurrentIndex(3);
            dialog->findChild<QPushButton *>("cmdCancel")->click();
            answered = true;
        });
        form.Degit_DblClick(4);
        QVERIFY(answered);
        QVERIFY(controlPanel.isEnabled());
        QCOMPARE(form.Degit(4)->zeroMode(), 2);
        QCOMPARE(form.Degit(4)->shift(), 1);
        for (int k = 1; k <= 24; ++k) {
            if (k == 4)
                continue;
            QCOMPARE(form.Degit(k)->zeroMode(), 0);
            QCOMPARE(form.Degit(k)->shift(), 0);
            // Cells 2 and 6 hold 0 and the empty text, which mode 0 leaves blank. The others show
            // their own text, limited to the last four characters.
            QCOMPARE(form.Degit(k)->shownText(), k == 2 || k == 6 ? QString() : valueOf(k).toText().right(4));
        }
    }

    // A double-click on a fare cell reaches the window's handler.
    void doubleClickOnCellOpensSetup()
    {
        Form1 form;
        fillCells(form);
        form.Degit(7)->setFillZero(4);
        QTest::mouseDClick(form.Degit(7), Qt::LeftButton);
        // A double-click also delivers plain presses and releases, yet exactly one dialog may
        // result.
        QCOMPARE(interaction::dialogs().size(), 1);
        QCOMPARE(form.Degit(20)->fillZero(), 4);
        // Cell 20 holds 200, and the copied four-digit padding turns it into 0200.
        QCOMPARE(form.Degit(20)->shownText(), QStringLiteral("0200"));
    }

    // The control panel gone while the dialog was open is no reason to fail.
    void controlPanelMayGoAway()
    {
        interaction::setHeadless(false);
        Form1 form;
        // On the heap and without a parent, because the callback deletes it while the dialog is
        // open. The form must then not touch it when the dialog closes.
        auto *controlPanel = new QWidget;
        form.setControlPanel(controlPanel);
        whenDialogOpens<QWidget>([&](QWidget *dialog) {
            delete controlPanel;
            dialog->findChild<QPushButton *>("cmdOK")->click();
        });
        form.Degit_DblClick(1);
        QCOMPARE(form.Degit(24)->zeroMode(), form.Degit(1)->zeroMode());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
