#include "core/window/OuterPlacement.h"

#include <QTest>
#include <QtGlobal>

namespace {

const QSize kClient(353, 173);
const QRect kScreen(0, 0, 1920, 1080);

// A window under a window manager that frames windows as openbox does: a
// frame of 1 px with a 20 px title bar, told only once the window is mapped.
// Before that a move places the client area; afterwards the outer corner.
class FramingWindow : public OuterPlacement::Window {
public:
    QRect client { QPoint(0, 0), kClient };
    bool mapped = false;
    bool refusesMoves = false;
    int moves = 0;

    QRect outer() const override { return mapped ? client.marginsAdded(kFrame) : client; }
    bool framed() const override { return mapped; }
    void moveOuter(QPoint topLeft) override
    {
        ++moves;
        if (mapped && refusesMoves)
            return;
        client.moveTopLeft(mapped ? topLeft + QPoint(kFrame.left(), kFrame.top()) : topLeft);
    }
    // The window manager reparents the client into its frame where it stands.
    void map() { mapped = true; }

private:
    static constexpr QMargins kFrame { 1, 20, 1, 1 };
};

// One start: placed before the window is up, then shown and framed; what the
// exit would save is the outer corner.
QPoint start(FramingWindow &window, const OuterPlacement::Target &target)
{
    OuterPlacement placement(window, target);
    placement.update();
    window.map();
    for (int events = 0; events < 10 && placement.update(); ++events) { }
    return window.outer().topLeft();
}

OuterPlacement::Target at(QPoint p)
{
    return [p](QSize) { return p; };
}

OuterPlacement::Target bottomRight()
{
    return [](QSize outer) {
        return QPoint(kScreen.right() + 1 - outer.width(), kScreen.bottom() + 1 - outer.height());
    };
}

} // namespace

class TestOuterPlacement : public QObject {
    Q_OBJECT
private slots:
    void firstPlacementMeetsTheScreenCorner()
    {
        FramingWindow window;
        start(window, bottomRight());
        QCOMPARE(window.outer().bottomRight(), kScreen.bottomRight());
        QCOMPARE(window.outer().size(), QSize(355, 194));
    }

    void tenRestartsKeepTheSavedPosition_data()
    {
        QTest::addColumn<QPoint>("saved");
        QTest::newRow("where the first start put it") << QPoint(1565, 886);
        QTest::newRow("dragged") << QPoint(700, 500);
        QTest::newRow("off the screen") << QPoint(-40, 1200);
    }
    void tenRestartsKeepTheSavedPosition()
    {
        QFETCH(QPoint, saved);
        QPoint position = saved;
        for (int restart = 0; restart < 10; ++restart) {
            FramingWindow window;
            position = start(window, at(position));
            QCOMPARE(position, saved);
        }
    }

    void windowWithoutFrame()
    {
        struct Bare : OuterPlacement::Window {
            QRect r { QPoint(0, 0), kClient };
            QRect outer() const override { return r; }
            bool framed() const override { return true; }
            void moveOuter(QPoint p) override { r.moveTopLeft(p); }
        } window;
        OuterPlacement placement(window, bottomRight());
        QVERIFY(placement.update()); // moved: checked once more
        QVERIFY(!placement.update());
        QCOMPARE(window.r.bottomRight(), kScreen.bottomRight());
    }

    // A window manager that keeps the window where it wants is not fought.
    void givesUpOnARefusingWindowManager()
    {
        FramingWindow window;
        window.refusesMoves = true;
        OuterPlacement placement(window, at(QPoint(300, 300)));
        placement.update();
        window.map();
        int events = 0;
        while (placement.update() && events < 100)
            ++events;
        QVERIFY(events < 10);
        QVERIFY(window.moves < 10);
    }
};

QTEST_APPLESS_MAIN(TestOuterPlacement)
#include "tst_outer_placement.moc"
