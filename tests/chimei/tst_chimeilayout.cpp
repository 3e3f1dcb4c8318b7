/*
 * Checks the geometry SetChimei produces for names of different byte lengths and modes. A table
 * pairs each name with the cells, canvas size and start position it must give, and the test runs
 * each row on a fresh display, comparing the recorded glyph calls, the reported geometry and the
 * lit pixels. The state object and a short name following a long one have tests of their own. The
 * displays share one hand-set clock that no test here moves, so start positions can be compared
 * exactly.
 */
#include "DotProbe.h"
#include "ManualClock.h"
#include "core/chimei/ChimeiDisplay.h"

#include <QJsonArray>
#include <QtTest>

using chimei::ChimeiDisplay;

// How SetChimei cuts a name into byte-pair cells and lays them out.
class TestChimeiLayout : public QObject {
    Q_OBJECT
private slots:
    // QtTest finds the rows for layout() by this name, the test's own with _data added, and calls
    // layout() once for each row.
    void layout_data();
    void layout();
    void stateObject();
    void shortNameAfterLongOne();

private:
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
};

namespace {
// Sixteen dots on every second pixel reach from offset 0 to 2 * 15 = 30, so a glyph covers 31
// rows, not 32.
constexpr int kGlyphHeight = 31;
// A lead byte without its trail byte decodes to the replacement character U+FFFD; names cut across
// a byte pair show it.
const QString kBroken(QChar(0xFFFD));
} // namespace

void TestChimeiLayout::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("calls"); // one per byte of the name
    QTest::addColumn<QStringList>("cells"); // "y|text" of the cells that hold text, in order
    QTest::addColumn<int>("canvasHeight");
    QTest::addColumn<int>("canvasTop");
    QTest::addColumn<bool>("scrolling");

    const auto cells = [](std::initializer_list<const char *> list) {
        QStringList out;
        for (const char *c : list)
            out << QString::fromUtf8(c);
        return out;
    };
    QTest::newRow("empty") << QString() << 2 << 0 << QStringList() << 192 << 0 << false;
    QTest::newRow("one") << QStringLiteral("駅") << 2 << 2 << cells({ "80|駅" }) << 192 << 0 << false;
    // Two pairs stand 64 apart in mode 2 (48 + 64 = 112) and 96 apart in modes 0 and 1 (32 + 96 =
    // 128).
    QTest::newRow("two close") << QStringLiteral("駅前") << 2 << 4 << cells({ "48|駅", "112|前" }) << 192 << 0
                               << false;
    QTest::newRow("two wide") << QStringLiteral("駅前") << 0 << 4 << cells({ "32|駅", "128|前" }) << 192 << 0
                              << false;
    QTest::newRow("two wide mode 1") << QStringLiteral("駅前") << 1 << 4 << cells({ "32|駅", "128|前" })
                                     << 192 << 0 << false;
    // From here the pitch shrinks to keep the name within 192 rows: 64 for three pairs, 48 for
    // four, 38 for five, 32 for six.
    QTest::newRow("three") << QStringLiteral("三文字") << 2 << 6 << cells({ "16|三", "80|文", "144|字" })
                           << 192 << 0 << false;
    QTest::newRow("four") << QStringLiteral("四文字目") << 2 << 8
                          << cells({ "8|四", "56|文", "104|字", "152|目" }) << 192 << 0 << false;
    QTest::newRow("five") << QStringLiteral("系統選別中") << 2 << 10
                          << cells({ "4|系", "42|統", "80|選", "118|別", "156|中" }) << 192 << 0 << false;
    QTest::newRow("six") << QStringLiteral("六文字の駅名") << 2 << 12
                         << cells({ "0|六", "32|文", "64|字", "96|の", "128|駅", "160|名" }) << 192 << 0
                         << false;
    // Seven pairs at 32 rows apiece need 7 * 32 = 224 rows, more than 192, so the name scrolls and
    // the canvas starts at 192.
    QTest::newRow("seven") << QStringLiteral("七文字の駅名だ") << 2 << 14
                           << cells({ "0|七", "32|文", "64|字", "96|の", "128|駅", "160|名", "192|だ" })
                           << 224 << 192 << true;
    QTest::newRow("two half-width") << QStringLiteral("12") << 2 << 2 << cells({ "80|12" }) << 192 << 0
                                    << false;
    // One byte is less than a whole pair and lands at y 0, while the two bytes of the row above
    // fill a pair and land at 80.
    QTest::newRow("one half-width") << QStringLiteral("1") << 2 << 1 << cells({ "0|1" }) << 192 << 0 << false;
    // Only whole pairs count for the spacing: three bytes are laid out as one pair, with no step
    // between cells, so X falls on the same y as the kanji.
    QTest::newRow("odd over first") << QStringLiteral("駅X") << 2 << 3 << cells({ "80|駅", "80|X" }) << 192
                                    << 0 << false;
    QTest::newRow("odd close pair") << QStringLiteral("駅前X") << 2 << 5
                                    << cells({ "48|駅", "112|前", "176|X" }) << 192 << 0 << false;
    // The leftover byte continues the pitch of 96, and 128 + 96 = 224 is past the end of the
    // 192-row canvas; the call is still recorded.
    QTest::newRow("odd wide pair") << QStringLiteral("駅前X") << 0 << 5
                                   << cells({ "32|駅", "128|前", "224|X" }) << 192 << 0 << false;
    QTest::newRow("odd three") << QStringLiteral("三文字X") << 2 << 7
                               << cells({ "16|三", "80|文", "144|字", "208|X" }) << 192 << 0 << false;
    // Fifteen bytes keep the seven-pair height, so the X at 7 * 32 = 224 starts just below the
    // last canvas row.
    QTest::newRow("odd long") << QStringLiteral("七文字の駅名だX") << 2 << 15
                              << cells({ "0|七", "32|文", "64|字", "96|の", "128|駅", "160|名", "192|だ",
                                     "224|X" })
                              << 224 << 192 << true;
    // 0x58 | 0x89 0x77 | 0x91 0x4F: every pair after the "X" is cut across.
    QTest::newRow("leading half-width") << QStringLiteral("X駅前") << 2 << 5
                                        << QStringList { QStringLiteral("48|X") + kBroken,
                                               QStringLiteral("112|w") + kBroken, QStringLiteral("176|O") }
                                        << 192 << 0 << false;
    QTest::newRow("long vowel") << QStringLiteral("バスー") << 2 << 6 << cells({ "16|バ", "80|ス", "144|丨" })
                                << 192 << 0 << false;
}

void TestChimeiLayout::layout()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(int, calls);
    QFETCH(QStringList, cells);
    QFETCH(int, canvasHeight);
    QFETCH(int, canvasTop);
    QFETCH(bool, scrolling);

    ChimeiDisplay display(nullptr, clock_);
    display.setMode(mode);
    display.SetChimei(name);

    const QList<ChimeiDisplay::GlyphCall> &made = display.glyphCalls();
    QCOMPARE(made.size(), calls);
    QStringList withText;
    for (const ChimeiDisplay::GlyphCall &call : made) {
        QCOMPARE(call.x, 2);
        // One call is made per byte but two bytes fill a cell, so the later calls carry empty
        // text: 駅 gives two calls and one cell.
        if (!call.text.isEmpty())
            withText << QString::number(call.y) + QLatin1Char('|') + call.text;
    }
    QCOMPARE(withText, cells);
    QCOMPARE(display.canvasHeight(), canvasHeight);
    QCOMPARE(display.canvasTop(), canvasTop);
    QCOMPARE(display.scrolling(), scrolling);

    // The dots are where the cells say: every lit pixel inside a cell with
    // text, and every such cell that reaches into the canvas lit.
    QList<int> tops;
    for (const QString &cell : cells)
        tops << cell.section(QLatin1Char('|'), 0, 0).toInt();
    const QList<QPoint> lit = dotprobe::litPixels(display);
    for (const QPoint &p : lit) {
        // The range is half-open: a cell at 80 owns rows 80 to 110, and a dot in row 111 would
        // already be stray.
        const bool inCell = std::any_of(
            tops.cbegin(), tops.cend(), [&p](int y) { return p.y() >= y && p.y() < y + kGlyphHeight; });
        QVERIFY2(inCell, qPrintable(QStringLiteral("stray dot at %1,%2").arg(p.x()).arg(p.y())));
    }
    for (int y : tops) {
        // A cell that starts at or below the canvas end cannot light anything. One that starts
        // inside must show dots even when it is cut, such as X at 176 on a canvas of 192, where 16
        // rows remain.
        if (y >= canvasHeight)
            continue;
        const bool hasDots = std::any_of(lit.cbegin(), lit.cend(),
            [y](const QPoint &p) { return p.y() >= y && p.y() < y + kGlyphHeight; });
        QVERIFY2(hasDots, qPrintable(QStringLiteral("no dots in the cell at y %1").arg(y)));
    }
    QCOMPARE(display.canvas().dotCount(), int(lit.size()));
}

void TestChimeiLayout::stateObject()
{
    ChimeiDisplay display(nullptr, clock_);
    display.SetChimei(QStringLiteral("駅ー"));
    const QJsonObject state = display.state();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical.
    QCOMPARE(state.keys(), (QStringList { "canvasHeight", "canvasTop", "dots", "glyphs", "scrolling" }));
    QCOMPARE(state.value("canvasHeight").toInt(), 192);
    QCOMPARE(state.value("canvasTop").toInt(), 0);
    QCOMPARE(state.value("scrolling").toBool(), false);
    // Four bytes give four calls at a pitch of 64; the last two are empty and are still listed in
    // the state.
    const QJsonArray expected {
        QJsonObject { { "x", 2 }, { "y", 48 }, { "text", QStringLiteral("駅") } },
        QJsonObject { { "x", 2 }, { "y", 112 }, { "text", QStringLiteral("丨") } },
        QJsonObject { { "x", 2 }, { "y", 176 }, { "text", QString() } },
        QJsonObject { { "x", 2 }, { "y", 240 }, { "text", QString() } },
    };
    QCOMPARE(state.value("glyphs").toArray(), expected);
    const int lit = int(dotprobe::litPixels(display).size());
    // Without this, a canvas with nothing drawn would pass the next comparison as 0 equals 0.
    QVERIFY(lit > 0);
    QCOMPARE(state.value("dots").toInt(), lit);
}

void TestChimeiLayout::shortNameAfterLongOne()
{
    ChimeiDisplay display(nullptr, clock_);
    // The first name leaves a 224-row canvas, a top of 192 and a running scroll; the second name
    // has to replace all three.
    display.SetChimei(QStringLiteral("七文字の駅名だ"));
    QVERIFY(display.scrolling());
    display.SetChimei(QStringLiteral("駅"));
    QCOMPARE(display.canvasHeight(), 192);
    QCOMPARE(display.canvasTop(), 0);
    QVERIFY(!display.scrolling());
}

QTEST_MAIN(TestChimeiLayout)
#include "tst_chimeilayout.moc"
