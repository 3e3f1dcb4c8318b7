/*
 * Exercises the display's settings: values go in through restoreDesign or the setters and are read
 * back through the getters, the canvas, the rendered viewport and storedDesign. Two sets of
 * defaults are in play, that of a newly built display and that of a restored design whose keys are
 * absent, and their colours differ. Restoring leaves the changed flag clear and the viewport size
 * alone, whereas the setters raise the flag, and setAppearance also resizes the viewport and
 * erases the canvas.
 */
#include "DotProbe.h"
#include "core/chimei/ChimeiDisplay.h"
#include "core/chimei/ChimeiGeometry.h"

#include <QtTest>
#include <functional>

using chimei::ChimeiDisplay;
using Setter = std::function<void(ChimeiDisplay &)>;
// Lets a std::function travel as a test data column; it has to precede the addColumn and QFETCH
// that use the type.
Q_DECLARE_METATYPE(Setter)

// The display's properties: the values of a control placed new, the keys
// and defaults of the host's stored design, and what the setters change.
class TestChimeiProperties : public QObject {
    Q_OBJECT
private slots:
    void placedNew();
    void restoreDesign_data();
    void restoreDesign();
    void restoreKeepsViewportSize();
    void storedDesignRoundTrip();
    void settersMarkChanged_data();
    void settersMarkChanged();
    void appearanceSizesViewport_data();
    void appearanceSizesViewport();
};

void TestChimeiProperties::placedNew()
{
    const ChimeiDisplay d;
    // Colours are packed blue, green, red from the high byte down, so 0x80C0FF is red 255, green
    // 192, blue 128. Both colours differ from what restoreDesign puts in for missing keys.
    QCOMPARE(d.backColor(), OleColor(0x404040));
    QCOMPARE(d.foreColor(), OleColor(0x80C0FF));
    QCOMPARE(d.speed(), 5);
    QCOMPARE(d.scrollStartWait(), 1500);
    QCOMPARE(d.mode(), 2);
    QCOMPARE(d.fontMode(), 0);
    QCOMPARE(d.fontBold(), false);
    QCOMPARE(d.appearance(), 1);
    // A new display has a size of its own: setAppearance(1) gives 37 by 195, although the
    // appearance is already 1.
    QCOMPARE(d.viewportSize(), QSize(36, 192));
    QVERIFY(!d.designChanged());
    // The viewport takes the canvas's background.
    QCOMPARE(d.render().pixel(10, 10), qRgb(64, 64, 64));
}

void TestChimeiProperties::restoreDesign_data()
{
    QTest::addColumn<QVariantMap>("design");
    // The u suffixes in the rows matter: QtTest checks each value's type against its column, and a
    // plain 8421504 would be an int.
    QTest::addColumn<uint>("back");
    QTest::addColumn<uint>("fore");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("wait");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("appearance");
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<bool>("bold");
    // 8421504 is 0x808080, a mid grey, and 48895 is 0x00BEFF, which is red 255, green 190, blue 0.
    // Rows that omit a colour key expect these.
    QTest::newRow("nothing stored") << QVariantMap() << 8421504u << 48895u << 5 << 1500 << 2 << 1 << 0
                                    << false;
    QTest::newRow("the panel's instance") << QVariantMap { { "ForeColor", 8438015 }, { "Appearance", 0 } }
                                          << 8421504u << 8438015u << 5 << 1500 << 2 << 0 << 0 << false;
    QTest::newRow("every key") << QVariantMap { { "BackColor", 0x102030 }, { "ForeColor", 0x00FFFF },
        { "Speed", 12 }, { "ScrollStartWait", 300 }, { "Mode", 0 }, { "Appearance", 0 }, { "FontMode", 3 },
        { "FontBold", true } } << 0x102030u
                               << 0x00FFFFu << 12 << 300 << 0 << 0 << 3 << true;
    // Keys match whatever their case, and -1 counts as true for a boolean. Appearance is left out,
    // so its default of 1 is expected.
    QTest::newRow("any case") << QVariantMap { { "backcolor", 1 }, { "FORECOLOR", 2 }, { "sPeEd", 7 },
        { "scrollstartwait", 9 }, { "MODE", 1 }, { "fontmode", 4 }, { "FONTBOLD", -1 } }
                              << 1u << 2u << 7 << 9 << 1 << 1 << 4 << true;
    // Text converts to the property's type: "20" becomes 20, and "False" becomes false although
    // the string is not empty.
    QTest::newRow("text values") << QVariantMap { { "Speed", "20" }, { "FontBold", "False" } } << 8421504u
                                 << 48895u << 20 << 1500 << 2 << 1 << 0 << false;
    // A value that cannot be converted gives the default, here 5, as if the key were absent.
    QTest::newRow("unreadable value")
        << QVariantMap { { "Speed", "fast" } } << 8421504u << 48895u << 5 << 1500 << 2 << 1 << 0 << false;
    QTest::newRow("unknown key ignored")
        << QVariantMap { { "Sped", 9 } } << 8421504u << 48895u << 5 << 1500 << 2 << 1 << 0 << false;
}

void TestChimeiProperties::restoreDesign()
{
    QFETCH(QVariantMap, design);
    QFETCH(uint, back);
    QFETCH(uint, fore);
    QFETCH(int, speed);
    QFETCH(int, wait);
    QFETCH(int, mode);
    QFETCH(int, appearance);
    QFETCH(int, fontMode);
    QFETCH(bool, bold);
    ChimeiDisplay d;
    // Draws some dots first, so that the dotCount() of 0 further down shows that restoring erased
    // them.
    d.SetChimei(QStringLiteral("駅"));
    d.restoreDesign(design);
    QCOMPARE(d.backColor(), OleColor(back));
    QCOMPARE(d.foreColor(), OleColor(fore));
    QCOMPARE(d.speed(), speed);
    QCOMPARE(d.scrollStartWait(), wait);
    QCOMPARE(d.mode(), mode);
    QCOMPARE(d.appearance(), appearance);
    QCOMPARE(d.fontMode(), fontMode);
    QCOMPARE(d.fontBold(), bold);
    // Restoring loads a design and does not edit it, so the flag must stay clear.
    QVERIFY(!d.designChanged());
    // Canvas and viewport both take the restored background.
    QCOMPARE(d.canvas().dotCount(), 0);
    QCOMPARE(d.canvas().image().pixel(0, 0), olecolor::toQColor(back).rgb());
    QCOMPARE(d.render().pixel(10, 10), olecolor::toQColor(back).rgb());
}

void TestChimeiProperties::restoreKeepsViewportSize()
{
    ChimeiDisplay d;
    // restoreDesign takes the appearance without the resize that setAppearance(0) brings, which
    // would make the viewport 35 by 185.
    d.restoreDesign({ { "Appearance", 0 } });
    QCOMPARE(d.viewportSize(), QSize(36, 192));
    // The flat frame is a single dark line; inside it the background.
    const QImage shown = d.render();
    QCOMPARE(shown.pixel(0, 100), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(1, 100), qRgb(128, 128, 128));
    // The edge runs round the part of the viewport the control shows.
    const int right = chimei::kControlSize.width() - 1;
    QCOMPARE(shown.pixel(right, 100), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(right - 1, 100), qRgb(128, 128, 128));
    QCOMPARE(shown.pixel(10, 0), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(10, chimei::kControlSize.height() - 1), qRgb(0, 0, 0));
}

void TestChimeiProperties::storedDesignRoundTrip()
{
    ChimeiDisplay d;
    d.restoreDesign({});
    // Values equal to the restore defaults are left out, so an unchanged design is stored as an
    // empty map.
    QCOMPARE(d.storedDesign(), QVariantMap());
    // This is the colour a new display starts with, yet it is stored, because the comparison is
    // with the restore default 48895.
    d.setForeColor(8438015);
    d.setSpeed(9);
    d.setFontBold(true);
    const QVariantMap stored = d.storedDesign();
    // QVariantMap keeps its keys sorted, so the order is alphabetical and not that of the setter
    // calls.
    QCOMPARE(stored.keys(), (QStringList { "FontBold", "ForeColor", "Speed" }));
    QCOMPARE(stored.value("ForeColor").toLongLong(), 8438015);
    ChimeiDisplay again;
    again.restoreDesign(stored);
    QCOMPARE(again.foreColor(), OleColor(8438015));
    QCOMPARE(again.speed(), 9);
    QCOMPARE(again.fontBold(), true);
    // BackColor was not stored, so the second display takes the restore default and does not keep
    // its initial 0x404040.
    QCOMPARE(again.backColor(), OleColor(8421504));
}

void TestChimeiProperties::settersMarkChanged_data()
{
    // The column holds the action itself. Each row wraps its lambda in Setter, since the lambda's
    // own type would not match the column.
    QTest::addColumn<Setter>("set");
    using F = Setter;
    QTest::newRow("BackColor") << F([](ChimeiDisplay &d) { d.setBackColor(1); });
    QTest::newRow("ForeColor") << F([](ChimeiDisplay &d) { d.setForeColor(1); });
    QTest::newRow("FontMode") << F([](ChimeiDisplay &d) { d.setFontMode(1); });
    QTest::newRow("FontBold") << F([](ChimeiDisplay &d) { d.setFontBold(true); });
    QTest::newRow("Speed") << F([](ChimeiDisplay &d) { d.setSpeed(1); });
    QTest::newRow("ScrollStartWait") << F([](ChimeiDisplay &d) { d.setScrollStartWait(1); });
    QTest::newRow("Mode") << F([](ChimeiDisplay &d) { d.setMode(1); });
    QTest::newRow("Appearance") << F([](ChimeiDisplay &d) { d.setAppearance(0); });
}

void TestChimeiProperties::settersMarkChanged()
{
    QFETCH(Setter, set);
    ChimeiDisplay d;
    // Starting from the restored defaults makes each row a real change, such as Speed 5 to 1, Mode
    // 2 to 1 and Appearance 1 to 0.
    d.restoreDesign({});
    QVERIFY(!d.designChanged());
    set(d);
    QVERIFY(d.designChanged());
    d.clearDesignChanged();
    QVERIFY(!d.designChanged());
}

void TestChimeiProperties::appearanceSizesViewport_data()
{
    QTest::addColumn<int>("appearance");
    QTest::addColumn<QSize>("size");
    QTest::newRow("flat") << 0 << QSize(35, 185);
    // A display starts with appearance 1, so this row shows that setting an equal value still
    // resizes the viewport and erases the canvas.
    QTest::newRow("three-dimensional") << 1 << QSize(37, 195);
}

void TestChimeiProperties::appearanceSizesViewport()
{
    QFETCH(int, appearance);
    QFETCH(QSize, size);
    ChimeiDisplay d;
    d.SetChimei(QStringLiteral("駅前"));
    QVERIFY(d.canvas().dotCount() > 0);
    d.setAppearance(appearance);
    QCOMPARE(d.appearance(), appearance);
    QCOMPARE(d.viewportSize(), size);
    QCOMPARE(d.viewportHeight(), size.height());
    QCOMPARE(d.canvas().dotCount(), 0); // erased until the name is set again
}

QTEST_MAIN(TestChimeiProperties)
#include "tst_chimeiproperties.moc"
