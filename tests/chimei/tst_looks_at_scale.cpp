#include "ManualClock.h"
#include "core/chimei/ChimeiDisplay.h"
#include "core/chimei/ChimeiGeometry.h"

#include <QPainter>
#include <QRadialGradient>
#include <QtTest>
#include <cmath>
#include <memory>

using chimei::ChimeiDisplay;

namespace {

// The LED look as it was painted before the grid was kept between repaints:
// every dot an antialiased ellipse, the lit ones over a radial gradient,
// drawn afresh on every repaint. What the kept grid paints must come out
// pixel for pixel the same.
void referenceLed(const ChimeiDisplay &display, QPainter &painter)
{
    const QRect outer(QPoint(), display.viewportSize());
    const int frame = display.appearance() == 0 ? chimei::kFlatFrame : chimei::kSunkenFrame;
    const QRect client = outer.adjusted(frame, frame, -frame, -frame);
    const chimei::DotCanvas &canvas = display.canvas();
    painter.save();
    painter.fillRect(outer, Qt::black);
    painter.setClipRect(client, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor fore = olecolor::toQColor(display.foreColor());
    QColor unlit = fore;
    unlit.setAlphaF(0.13);
    const int pitch = chimei::kDotPitch;
    const int top = display.canvasTop() - (((display.canvasTop() % pitch) + pitch) % pitch);
    constexpr qreal kCore = 0.62;
    constexpr qreal kGlow = chimei::kDotPitch / 2.0;
    for (int y = 0; y < client.height(); y += pitch) {
        for (int i = 0; i < chimei::kScratchSize; ++i) {
            const int x = chimei::kGlyphLeft + pitch * i;
            const QPointF centre(client.left() + x + 0.5, client.top() + y + 0.5);
            const int canvasY = y - top;
            if (!canvas.isLit(x, canvasY)) {
                painter.setBrush(unlit);
                painter.drawEllipse(centre, kCore, kCore);
                continue;
            }
            const QColor lit = canvas.image().pixelColor(x, canvasY);
            QRadialGradient glow(centre, kGlow);
            QColor halo = lit;
            halo.setAlphaF(0.45);
            glow.setColorAt(0, halo);
            halo.setAlphaF(0);
            glow.setColorAt(1, halo);
            painter.setBrush(glow);
            painter.drawEllipse(centre, kGlow, kGlow);
            painter.setBrush(lit);
            painter.drawEllipse(centre, kCore, kCore);
        }
    }
    painter.restore();
}

// The device's look as it was painted before the canvas was kept enlarged:
// the canvas enlarged by the painter at every repaint, inside its frame.
void referenceDevice(const ChimeiDisplay &display, QPainter &painter)
{
    const int frame = display.appearance() == 0 ? chimei::kFlatFrame : chimei::kSunkenFrame;
    const QRect client = QRect(QPoint(), display.viewportSize()).adjusted(frame, frame, -frame, -frame);
    painter.fillRect(client, olecolor::toQColor(display.backColor()));
    const QImage &canvas = display.canvas().image();
    const QRect onScreen = QRect(client.topLeft() + QPoint(0, display.canvasTop()), canvas.size()) & client;
    if (!onScreen.isEmpty())
        painter.drawImage(
            onScreen, canvas, onScreen.translated(-client.topLeft() - QPoint(0, display.canvasTop())));
    const QRect outer = QRect(QPoint(), display.viewportSize()) & QRect(QPoint(), chimei::kControlSize);
    const auto edge = [&painter](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    };
    if (display.appearance() == 0) {
        edge(outer, Qt::black, Qt::black);
    } else {
        edge(outer, QColor(128, 128, 128), Qt::white);
        edge(outer.adjusted(1, 1, -1, -1), QColor(64, 64, 64), QColor(212, 208, 200));
    }
}

// A surface for the control's area at `zoom` on a device of `ratio`, its
// painter moved by `offset` logical pixels as a host window moves a child.
struct Surface {
    Surface(double zoom, qreal ratio, QPoint offset)
        : zoom(zoom)
        , offset(offset)
        , image(QSize(int(std::ceil((chimei::kControlSize.width() + offset.x()) * zoom * ratio)),
                    int(std::ceil((chimei::kControlSize.height() + offset.y()) * zoom * ratio))),
              QImage::Format_ARGB32_Premultiplied)
    {
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(20, 90, 160));
    }
    template <typename Paint> void paint(Paint paint, const QRect &clip = QRect())
    {
        QPainter painter(&image);
        painter.translate(offset * zoom);
        painter.scale(zoom, zoom);
        if (!clip.isNull())
            painter.setClipRect(clip);
        paint(painter);
    }
    double zoom;
    QPoint offset;
    QImage image;
};

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int wrong = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            wrong += a.pixel(x, y) != b.pixel(x, y);
    return wrong;
}

const QString kLongName = QStringLiteral("市立中央総合病院前南口バスターミナル");

} // namespace

class TestLooksAtScale : public QObject {
    Q_OBJECT
private slots:
    void deviceLookSamePixelsAtEveryScale_data();
    void deviceLookSamePixelsAtEveryScale();
    void samePixelsAsDrawnDotByDot_data();
    void samePixelsAsDrawnDotByDot();
    void changesCoverEveryDotThatMoved_data();
    void changesCoverEveryDotThatMoved();
    void nothingChangesWhileTheNameStandsStill();
};

void TestLooksAtScale::deviceLookSamePixelsAtEveryScale_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("appearance");
    for (const double zoom : { 1.0, 2.0, 3.0, 6.0 })
        for (const qreal ratio : { 1.0, 2.0 })
            QTest::addRow("zoom %g ratio %g", zoom, ratio) << zoom << ratio << QPoint() << 0;
    QTest::newRow("moved by the host") << 3.0 << qreal(1) << QPoint(29, 7) << 0;
    QTest::newRow("sunken frame") << 2.0 << qreal(1) << QPoint() << 1;
    QTest::newRow("zoom 2.5") << 2.5 << qreal(1) << QPoint(17, 19) << 0;
    QTest::newRow("zoom 1.25 ratio 1.5") << 1.25 << qreal(1.5) << QPoint(3, 5) << 0;
}

// A long name through its scroll and a new name after it, repainted onto
// the same surface: every frame equals the canvas enlarged by the painter.
void TestLooksAtScale::deviceLookSamePixelsAtEveryScale()
{
    QFETCH(double, zoom);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, offset);
    QFETCH(int, appearance);
    auto clock = std::make_shared<ManualClock>();
    ChimeiDisplay display(nullptr, clock);
    display.restoreDesign({ { "ForeColor", 8438015 }, { "Appearance", appearance } });
    display.setScrollStartWait(0);
    display.SetChimei(kLongName);
    Surface shown(zoom, ratio, offset);
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 20)
            display.SetChimei(QStringLiteral("駅前"));
        clock->now += 29;
        display.advance();
        shown.paint([&](QPainter &p) { display.paint(p); });
        Surface reference(zoom, ratio, offset);
        reference.paint([&](QPainter &p) { referenceDevice(display, p); });
        QVERIFY2(shown.image == reference.image,
            qPrintable(QStringLiteral("frame %1 (canvas top %2): %3 pixels differ")
                           .arg(frame)
                           .arg(display.canvasTop())
                           .arg(differingPixels(shown.image, reference.image))));
    }
}

void TestLooksAtScale::samePixelsAsDrawnDotByDot_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("appearance");
    for (const double zoom : { 1.0, 2.0, 3.0 })
        for (const qreal ratio : { 1.0, 2.0 })
            QTest::addRow("zoom %g ratio %g", zoom, ratio) << zoom << ratio << QPoint() << 0;
    QTest::newRow("zoom 6") << 6.0 << qreal(1) << QPoint() << 0;
    QTest::newRow("moved by the host") << 2.0 << qreal(1) << QPoint(29, 7) << 0;
    QTest::newRow("sunken frame") << 3.0 << qreal(1) << QPoint() << 1;
    QTest::newRow("zoom 2.5") << 2.5 << qreal(1) << QPoint(17, 19) << 0;
    QTest::newRow("zoom 1.25 ratio 1.5") << 1.25 << qreal(1.5) << QPoint(3, 5) << 0;
}

// A long name through its scroll, repainted onto the same surface as a
// window would be, with the dot colour changed halfway: every frame equals
// the one drawn dot by dot on a surface of its own.
void TestLooksAtScale::samePixelsAsDrawnDotByDot()
{
    QFETCH(double, zoom);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, offset);
    QFETCH(int, appearance);
    auto clock = std::make_shared<ManualClock>();
    ChimeiDisplay display(nullptr, clock);
    display.restoreDesign({ { "ForeColor", 8438015 }, { "Appearance", appearance } });
    display.setScrollStartWait(0);
    display.SetChimei(kLongName);
    QVERIFY(display.scrolling());
    Surface shown(zoom, ratio, offset);
    int moved = 0;
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 20)
            display.setForeColor(0x00FF40); // new dots green, the unlit trace too
        clock->now += 23;
        moved += display.advance();
        shown.paint([&](QPainter &p) { display.paintLed(p); });
        Surface reference(zoom, ratio, offset);
        reference.paint([&](QPainter &p) { referenceLed(display, p); });
        QVERIFY2(shown.image == reference.image,
            qPrintable(QStringLiteral("frame %1 (canvas top %2): %3 pixels differ")
                           .arg(frame)
                           .arg(display.canvasTop())
                           .arg(differingPixels(shown.image, reference.image))));
    }
    QVERIFY(moved > 20);
    QVERIFY(display.canvasTop() < display.viewportHeight() - 20);
    // Each kind of dot was drawn once and then copied: two colours lit and
    // unlit, in a few places of the grid.
    const chimei::LedFace &face = display.ledFace();
    QVERIFY2(face.picturesDrawn() < face.dotsCopied() / 10,
        qPrintable(
            QStringLiteral("%1 pictures for %2 dots").arg(face.picturesDrawn()).arg(face.dotsCopied())));
}

void TestLooksAtScale::changesCoverEveryDotThatMoved_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("stepMs");
    QTest::newRow("zoom 1, a pixel at a time") << 1.0 << 5;
    QTest::newRow("zoom 3, a dot row at a time") << 3.0 << 13;
    QTest::newRow("zoom 2.5, rows at a time") << 2.5 << 61;
}

// Repainting only the part ledChanges() names, as the window asks, keeps
// the surface equal to a full repaint; and that part is smaller than the
// display while the name moves.
void TestLooksAtScale::changesCoverEveryDotThatMoved()
{
    QFETCH(double, zoom);
    QFETCH(int, stepMs);
    auto clock = std::make_shared<ManualClock>();
    ChimeiDisplay display(nullptr, clock);
    display.restoreDesign({ { "ForeColor", 8438015 }, { "Appearance", 0 } });
    display.setScrollStartWait(0);
    display.SetChimei(QStringLiteral("駅前　　　　　　一"));
    QVERIFY(display.scrolling());
    Surface shown(zoom, 1, QPoint());
    // Nothing painted yet: all of the grid.
    QVERIFY(display.ledChanges().contains(QRect(3, 1, 32, 182)));
    shown.paint([&](QPainter &p) { display.paintLed(p); });
    QVERIFY(display.ledChanges().isEmpty());
    int partial = 0;
    for (int frame = 0; frame < 120; ++frame) {
        clock->now += stepMs;
        display.advance();
        const QRect changed = display.ledChanges();
        if (!changed.isEmpty() && changed.height() < display.viewportHeight() / 2)
            ++partial;
        if (!changed.isEmpty())
            shown.paint([&](QPainter &p) { display.paintLed(p); }, changed);
        QVERIFY(display.ledChanges().isEmpty());
        Surface reference(zoom, 1, QPoint());
        reference.paint([&](QPainter &p) { referenceLed(display, p); });
        QVERIFY2(shown.image == reference.image,
            qPrintable(QStringLiteral("frame %1: %2 pixels differ")
                           .arg(frame)
                           .arg(differingPixels(shown.image, reference.image))));
    }
    // The two characters and the one far behind them change a few rows each.
    QVERIFY(partial > 10);
}

void TestLooksAtScale::nothingChangesWhileTheNameStandsStill()
{
    auto clock = std::make_shared<ManualClock>();
    ChimeiDisplay display(nullptr, clock);
    display.SetChimei(QStringLiteral("駅"));
    Surface shown(2, 1, QPoint());
    shown.paint([&](QPainter &p) { display.paintLed(p); });
    clock->now += 5000;
    QVERIFY(!display.advance());
    QVERIFY(display.ledChanges().isEmpty());
    // A new colour changes every unlit dot; a new name the dots it lights.
    display.setForeColor(0x0000FF);
    QVERIFY(display.ledChanges().height() > display.viewportHeight() - 8);
    shown.paint([&](QPainter &p) { display.paintLed(p); });
    display.SetChimei(QStringLiteral("一"));
    const QRect one = display.ledChanges();
    QVERIFY(!one.isEmpty());
    QVERIFY(one.height() < display.viewportHeight() / 2);
}

QTEST_MAIN(TestLooksAtScale)
#include "tst_looks_at_scale.moc"
