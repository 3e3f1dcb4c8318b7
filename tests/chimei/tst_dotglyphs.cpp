/*
 * Checks the dots DrawDot16 leaves on the canvas against dots worked out separately. For the
 * expected side, a glyph is drawn from a GlyphSource into a ScratchBitmap of the test's own, whose
 * 16 by 16 grid is read with doubled coordinates; the actual side comes from the display through
 * glyphDots(), and the sorted lists must agree. The rules that choose the typeface,
 * characterCode() and typefaceFor(), are also tested on bare numbers. Several tests draw on one
 * shared display, so a test that depends on a blank canvas or on certain colours sets them up
 * itself.
 */
#include "DotProbe.h"
#include "core/chimei/ChimeiDisplay.h"
#include "core/chimei/FontModeRule.h"
#include "core/chimei/GlyphSource.h"
#include "core/chimei/ScratchBitmap.h"

#include <QtTest>
#include <algorithm>

using chimei::ChimeiDisplay;
using chimei::Typeface;
using dotprobe::glyphDots;

// DrawDot16: vertical forms, typefaces by FontMode, and the sampling of the
// 16 × 16 scratch bitmap into dots on every second canvas pixel.
class TestDotGlyphs : public QObject {
    Q_OBJECT
private slots:
    void emptyTextDrawsNothing();
    void longVowelBecomesBar();
    void verticalFormTable_data();
    void verticalFormTable();
    void parenthesisOpensDownward();
    void halfWidthParenthesisStaysUpright();
    void arrowsTurn_data();
    void arrowsTurn();
    void punctuationUpperRight_data();
    void punctuationUpperRight();
    void centringOffset_data();
    void centringOffset();
    void characterCodes_data();
    void characterCodes();
    void typefaceBoundaries_data();
    void typefaceBoundaries();
    void fontModes_data();
    void fontModes();
    void twoHalfWidthShareCell();
    void boldThickens();
    void foreColorKeepsOldDots();
    void backColorErases();

private:
    // Lives as long as the test object, so the font mode and canvas contents carry over from one
    // test to the next. Tests that change colours or the glyph source build a display of their
    // own.
    ChimeiDisplay display_;
};

namespace {

QList<QPoint> shifted(const QList<QPoint> &points, QPoint by)
{
    QList<QPoint> out;
    for (const QPoint &p : points)
        out << p + by;
    return out;
}

// The dots a glyph gives when drawn straight from the glyph source into a
// scratch bitmap at `offset`, transposed or not.
QList<QPoint> expectedDots(const QString &text, QPoint offset, Typeface face, bool transposed,
    const chimei::GlyphSource &source = *chimei::GlyphSource::standard())
{
    chimei::ScratchBitmap scratch;
    scratch.draw(source, text, offset, face, false);
    QList<QPoint> out;
    // Scratch pixel (i, j) becomes canvas pixel (2i, 2j), so odd rows and columns stay dark.
    // Transposing swaps the axes: (3, 8) goes to (16, 6) instead of (6, 16). This mirrors the
    // glyph on its diagonal and does not rotate it.
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            if (scratch.isDot(i, j))
                out << (transposed ? QPoint(2 * j, 2 * i) : QPoint(2 * i, 2 * j));
    return out;
}

// Transposed dots come out in another order than upright ones, so both lists are put in row order
// before they are compared. QPoint has no less-than operator, hence the comparator.
QList<QPoint> sorted(QList<QPoint> points)
{
    std::sort(points.begin(), points.end(),
        [](const QPoint &a, const QPoint &b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    return points;
}

// Width in canvas pixels of the dots in rows fromY up to, but not including, toY. Rows without
// dots give 0, so bounds() is not asked about an empty list.
int widthOfRows(const QList<QPoint> &points, int fromY, int toY)
{
    QList<QPoint> rows;
    for (const QPoint &p : points)
        if (p.y() >= fromY && p.y() < toY)
            rows << p;
    return rows.isEmpty() ? 0 : dotprobe::bounds(rows).width();
}

} // namespace

void TestDotGlyphs::emptyTextDrawsNothing()
{
    // An empty name leaves a blank canvas, so the count below depends on one glyph only.
    display_.SetChimei(QString());
    // DrawDot16 takes its text by reference and may rewrite it, so callers pass a variable and not
    // a literal.
    QString first = QStringLiteral("中");
    display_.DrawDot16(2, 0, first);
    const int dots = display_.canvas().dotCount();
    QVERIFY(dots > 0);
    QString empty;
    display_.DrawDot16(2, 64, empty);
    QCOMPARE(display_.canvas().dotCount(), dots);
    QVERIFY(empty.isEmpty());
    // The scratch bitmap held 中 after the first call. The empty call has to clear it, even though
    // it adds nothing to the canvas.
    const QImage &scratch = display_.scratch().image();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            QCOMPARE(scratch.pixel(x, y), chimei::ScratchBitmap::kBackground);
}

void TestDotGlyphs::longVowelBecomesBar()
{
    display_.SetChimei(QString());
    QString text = QStringLiteral("ー");
    display_.DrawDot16(0, 0, text);
    // The substitution reaches the caller's string as well as the drawn shape.
    QCOMPARE(text, QStringLiteral("丨"));
    const QList<QPoint> dots = dotprobe::cellDots(display_, QPoint());
    const QRect box = dotprobe::bounds(dots);
    QCOMPARE(box.width(), 1); // one column of dots
    // 21 pixels are 11 dots, as 2 * 10 + 1 = 21, out of the 16 a cell can hold in one column.
    QVERIFY2(box.height() >= 21, "the bar runs most of the cell's height");
    // n dots at a step of 2 span 2 * (n - 1) + 1 pixels, so n is height / 2 + 1 in whole numbers:
    // a height of 31 needs 15 + 1 = 16 dots. A gap in the column would give fewer.
    QCOMPARE(dots.size(), box.height() / 2 + 1); // unbroken: a dot on every second pixel
}

void TestDotGlyphs::verticalFormTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<QString>("drawn");
    // Counted in scratch pixels, so one unit moves the glyph by two canvas pixels.
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("transposed");
    const QString turned = QStringLiteral("（）『』〔〕「」［］＜＞｛｝〈〉《》【】～＝→←⇒⇔");
    // The loop below makes one row per QChar, so the count confirms that the literal arrived
    // whole, with one unit for each character.
    QCOMPARE(turned.size(), 26);
    for (const QChar c : turned)
        QTest::newRow(qPrintable(QString(c))) << QString(c) << 0 << QString(c) << QPoint() << true;
    // Half-width counterparts are not in the table.
    for (const char *c : { "(", ")", "[", "<", "=", "~", "{" })
        QTest::newRow(c) << QString::fromLatin1(c) << 0 << QString::fromLatin1(c) << QPoint() << false;
    QTest::newRow("ー") << QStringLiteral("ー") << 0 << QStringLiteral("丨") << QPoint() << false;
    // Ten columns right and ten rows up: scratch pixel (1, 12) moves to (11, 2), which is canvas
    // pixel (22, 4).
    QTest::newRow("。") << QStringLiteral("。") << 0 << QStringLiteral("。") << QPoint(10, -10) << false;
    QTest::newRow("、") << QStringLiteral("、") << 0 << QStringLiteral("、") << QPoint(10, -10) << false;
    // One scratch column to the right in modes 0 and 2. Mode -1 leaves 山 where it is, and 中 is not
    // moved in mode 0.
    QTest::newRow("申 mode 0") << QStringLiteral("申") << 0 << QStringLiteral("申") << QPoint(1, 0) << false;
    QTest::newRow("山 mode 2") << QStringLiteral("山") << 2 << QStringLiteral("山") << QPoint(1, 0) << false;
    QTest::newRow("山 mode -1") << QStringLiteral("山") << -1 << QStringLiteral("山") << QPoint() << false;
    QTest::newRow("中") << QStringLiteral("中") << 0 << QStringLiteral("中") << QPoint() << false;
}

void TestDotGlyphs::verticalFormTable()
{
    QFETCH(QString, text);
    QFETCH(int, fontMode);
    QFETCH(QString, drawn);
    QFETCH(QPoint, offset);
    QFETCH(bool, transposed);
    const QList<QPoint> dots = glyphDots(display_, text, fontMode);
    QVERIFY(!dots.isEmpty());
    // Gothic is right for all the rows: modes 0 and -1 use it throughout, and mode 2 uses it for 山
    // because that is a kanji.
    QCOMPARE(sorted(dots), sorted(expectedDots(drawn, offset, Typeface::Gothic, transposed)));
}

void TestDotGlyphs::parenthesisOpensDownward()
{
    // The vertical parenthesis is an arch: highest in the middle, its two
    // ends lower at the left and right.
    const QList<QPoint> dots = glyphDots(display_, QStringLiteral("（"), 0);
    const QRect box = dotprobe::bounds(dots);
    QVERIFY(box.width() > box.height());
    for (const QPoint &p : dots) {
        // The highest dots must lie in the middle half. With a box from x 0 to 20 the width is 21
        // and a quarter is 5, so x has to be between 6 and 14.
        if (p.y() == box.top()) {
            QVERIFY(p.x() > box.left() + box.width() / 4);
            QVERIFY(p.x() < box.right() - box.width() / 4);
        }
        if (p.x() == box.left() || p.x() == box.right())
            QVERIFY(p.y() > box.top() + box.height() / 2);
    }
}

void TestDotGlyphs::halfWidthParenthesisStaysUpright()
{
    // Same font mode as the full-width test, but this character is not transposed and so stays
    // taller than it is wide.
    const QRect box = dotprobe::bounds(glyphDots(display_, QStringLiteral("("), 0));
    QVERIFY(box.height() > box.width());
}

void TestDotGlyphs::arrowsTurn_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<bool>("pointsDown");
    // Swapping the axes sends the head of →, at high x in the glyph, to high y, which is the
    // bottom of the cell.
    QTest::newRow("→ down") << QStringLiteral("→") << true;
    QTest::newRow("← up") << QStringLiteral("←") << false;
}

void TestDotGlyphs::arrowsTurn()
{
    QFETCH(QString, arrow);
    QFETCH(bool, pointsDown);
    const QList<QPoint> dots = glyphDots(display_, arrow, 0);
    const QRect box = dotprobe::bounds(dots);
    QVERIFY(box.height() > box.width()); // the shaft runs down the cell
    // box.bottom() is the last lit row itself, hence the + 1 when it is used for half-open ranges.
    // For a box of rows 0 to 30 the quarter is 31 / 4 = 7, which compares rows 0 to 6 with rows 24
    // to 30.
    const int quarter = box.height() / 4;
    const int top = widthOfRows(dots, box.top(), box.top() + quarter);
    const int bottom = widthOfRows(dots, box.bottom() + 1 - quarter, box.bottom() + 1);
    if (pointsDown)
        QVERIFY2(bottom > top, "the head is at the bottom");
    else
        QVERIFY2(top > bottom, "the head is at the top");
}

void TestDotGlyphs::punctuationUpperRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("moved");
    QTest::newRow("。") << QStringLiteral("。") << true;
    QTest::newRow("、") << QStringLiteral("、") << true;
    // The full stop ． is not among the shifted characters, so this row shows that the shift does
    // not apply to punctuation at large.
    QTest::newRow("． stays low") << QStringLiteral("．") << false;
}

void TestDotGlyphs::punctuationUpperRight()
{
    QFETCH(QString, text);
    QFETCH(bool, moved);
    const QList<QPoint> dots = glyphDots(display_, text, 0);
    QVERIFY(!dots.isEmpty());
    for (const QPoint &p : dots) {
        // Dots stand on even pixels from 0 to 30, so 16 splits the cell into two halves of eight
        // dots each.
        if (moved) {
            QVERIFY(p.x() >= 16);
            QVERIFY(p.y() < 16);
        } else {
            QVERIFY(p.y() >= 16);
        }
    }
}

void TestDotGlyphs::centringOffset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    // The reference has to use the same typeface as the mode under test, or the glyphs would
    // differ by more than a shift. Mode -1 is Gothic, like mode 0 and, for kanji, mode 2; mode 3
    // is Mincho for kanji, like mode 1.
    QTest::addColumn<int>("referenceMode");
    QTest::addColumn<int>("shift"); // canvas pixels to the right of the reference
    QTest::newRow("申 0") << QStringLiteral("申") << 0 << -1 << 2;
    QTest::newRow("山 0") << QStringLiteral("山") << 0 << -1 << 2;
    QTest::newRow("申 2") << QStringLiteral("申") << 2 << -1 << 2;
    QTest::newRow("中 0") << QStringLiteral("中") << 0 << -1 << 0;
    QTest::newRow("申 1 against 3") << QStringLiteral("申") << 1 << 3 << 0;
}

void TestDotGlyphs::centringOffset()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(int, referenceMode);
    QFETCH(int, shift);
    const QList<QPoint> reference = glyphDots(display_, text, referenceMode);
    const QList<QPoint> dots = glyphDots(display_, text, mode);
    QVERIFY(!dots.isEmpty());
    QCOMPARE(sorted(dots), sorted(shifted(reference, QPoint(shift, 0))));
}

void TestDotGlyphs::characterCodes_data()
{
    QTest::addColumn<QString>("text");
    // The code is the Shift-JIS value of the first character read as a signed 16-bit number, so
    // double-byte characters come out negative: 亜 is 0x889F = 34975, and 34975 - 65536 = -30561.
    QTest::addColumn<int>("code");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("A") << QStringLiteral("A") << 65;
    // Only the first character counts: 49 is the code of "1", and the "2" has no effect.
    QTest::newRow("two half-width") << QStringLiteral("12") << 49;
    // Half-width kana take a single byte, so 0xB1 stays positive at 177 although its high bit is
    // set.
    QTest::newRow("half-width kana") << QStringLiteral("ｱ") << 0xB1;
    QTest::newRow("first kanji") << QStringLiteral("亜") << -30561;
    QTest::newRow("hiragana") << QStringLiteral("あ") << 0x82A0 - 65536;
    QTest::newRow("full-width A") << QStringLiteral("Ａ") << 0x8260 - 65536;
    QTest::newRow("kanji first") << QStringLiteral("駅前") << 0x8977 - 65536;
}

void TestDotGlyphs::characterCodes()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(int(chimei::characterCode(text)), code);
}

void TestDotGlyphs::typefaceBoundaries_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("gothic");
    // Mode 2 is Gothic from -30561 upwards. Single bytes are positive and therefore fall on the
    // kanji side of this limit. Mode 3 gives the opposite answers.
    QTest::newRow("2 at first kanji") << 2 << -30561 << true;
    QTest::newRow("2 below first kanji") << 2 << -30562 << false;
    QTest::newRow("2 single byte") << 2 << 255 << true;
    QTest::newRow("3 at first kanji") << 3 << -30561 << false;
    QTest::newRow("3 below first kanji") << 3 << -30562 << true;
    QTest::newRow("3 single byte") << 3 << 65 << false;
    // Mode 4 is Gothic in a range that includes both ends: full-width 0 is 0x824F, or -32177, and
    // full-width z is 0x829A, or -32102. One step outside either end is no longer Gothic.
    QTest::newRow("4 full-width 0") << 4 << -32177 << true;
    QTest::newRow("4 below full-width 0") << 4 << -32178 << false;
    QTest::newRow("4 full-width z") << 4 << -32102 << true;
    QTest::newRow("4 past full-width z") << 4 << -32101 << false;
    QTest::newRow("4 single byte") << 4 << 65 << false;
    // -32096 is the code of あ, which lies outside the Gothic range of mode 4; mode 5 applies no
    // such limit to it.
    QTest::newRow("5") << 5 << -32096 << true;
    QTest::newRow("-1") << -1 << -30561 << true;
}

void TestDotGlyphs::typefaceBoundaries()
{
    QFETCH(int, mode);
    QFETCH(int, code);
    QFETCH(bool, gothic);
    QCOMPARE(chimei::typefaceFor(mode, qint16(code)) == Typeface::Gothic, gothic);
}

// The 16-dot Mincho shares many glyphs with the Gothic (every full-width
// letter, half the kanji), so the typeface choice is checked on the outline
// fonts, where every character differs, and on bitmap kana.
void TestDotGlyphs::fontModes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("gothic");
    QTest::addColumn<bool>("bitmaps");
    const QString kanji = QStringLiteral("亜"), kana = QStringLiteral("あ"), latin = QStringLiteral("A"),
                  wide = QStringLiteral("Ａ");
    // Rows made with this helper pass false for bitmaps, so they run on the outline fonts.
    const auto row = [](const QString &t, int m, bool g) {
        QTest::addRow("%d %s", m, qPrintable(t)) << t << m << g << false;
    };
    // あ is -32096. That is below the first kanji, so mode 3 gives Gothic and mode 2 Mincho, and it
    // is just past full-width z at -32102, so mode 4 gives Mincho too.
    for (int m : { 0, 1, 2, 3, 4, -1 })
        QTest::addRow("%d あ bitmap", m) << kana << m << (m == 0 || m == 3 || m == -1) << true;
    for (const QString &t : { kanji, kana, latin, wide })
        row(t, 0, true), row(t, 1, false), row(t, -1, true);
    // Ａ is 0x8260, or -32160: on the kana side of the limit in modes 2 and 3, and inside the
    // -32177 to -32102 range of mode 4.
    row(kanji, 2, true), row(kana, 2, false), row(latin, 2, true), row(wide, 2, false);
    row(kanji, 3, false), row(kana, 3, true), row(latin, 3, false), row(wide, 3, true);
    row(wide, 4, true), row(QStringLiteral("０"), 4, true), row(QStringLiteral("ｚ"), 4, true);
    row(kana, 4, false), row(latin, 4, false), row(kanji, 4, false);
}

void TestDotGlyphs::fontModes()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(bool, gothic);
    QFETCH(bool, bitmaps);
    chimei::GlyphSource::Files files = chimei::GlyphSource::standardFiles();
    // Changes only this test's copy of the file set. With no bitmap folder to read, the source has
    // to draw from the outline fonts.
    if (!bitmaps)
        files.bitmapFolder = QStringLiteral("/nonexistent");
    const auto source
        = bitmaps ? chimei::GlyphSource::standard() : std::make_shared<chimei::GlyphSource>(files);
    const QList<QPoint> gothicDots = sorted(expectedDots(text, QPoint(), Typeface::Gothic, false, *source));
    const QList<QPoint> minchoDots = sorted(expectedDots(text, QPoint(), Typeface::Mincho, false, *source));
    // If both typefaces gave the same dots, the last comparison would pass whichever one the mode
    // chose.
    QVERIFY2(gothicDots != minchoDots, "the character must look different in the two typefaces");
    // The display has to draw from the same source as the expected dots, which the shared display_
    // does not do for the outline rows.
    ChimeiDisplay display(source);
    const QList<QPoint> dots = sorted(glyphDots(display, text, mode));
    QCOMPARE(dots, gothic ? gothicDots : minchoDots);
}

void TestDotGlyphs::twoHalfWidthShareCell()
{
    const QList<QPoint> one = glyphDots(display_, QStringLiteral("1"), 0);
    const QList<QPoint> two = glyphDots(display_, QStringLiteral("2"), 0);
    const QList<QPoint> both = glyphDots(display_, QStringLiteral("12"), 0);
    QVERIFY(!one.isEmpty() && !two.isEmpty());
    QList<QPoint> left, right;
    // 16 canvas pixels are eight scratch columns, half a cell. A single half-width character
    // already sits in the left half, so only the second one is compared with a shift.
    for (const QPoint &p : both)
        (p.x() < 16 ? left : right) << p;
    QCOMPARE(sorted(left), sorted(one));
    QCOMPARE(sorted(right), sorted(shifted(two, QPoint(16, 0))));
}

void TestDotGlyphs::boldThickens()
{
    for (const QString &text : { QStringLiteral("中"), QStringLiteral("A"), QStringLiteral("丨") }) {
        // Text and mode are the same in both calls, so the extra dots can come only from the
        // weight.
        const QList<QPoint> regular = glyphDots(display_, text, 0, false);
        const QList<QPoint> bold = glyphDots(display_, text, 0, true);
        QVERIFY2(bold.size() > regular.size(), qPrintable(text));
    }
}

void TestDotGlyphs::foreColorKeepsOldDots()
{
    ChimeiDisplay display;
    display.setBackColor(0x000000);
    display.setForeColor(0x0000FF); // red
    display.SetChimei(QStringLiteral("駅"));
    // The new colour applies to dots drawn from here on; the 駅 already on the canvas is not
    // repainted.
    display.setForeColor(0x00FF00); // green
    QString cell = QStringLiteral("中");
    display.DrawDot16(2, 0, cell);
    const QImage &canvas = display.canvas().image();
    int red = 0, green = 0;
    for (const QPoint &p : dotprobe::litPixels(display)) {
        const QRgb c = canvas.pixel(p);
        // A lone kanji is laid out at y 80 and the 中 drawn at y 0 ends at row 30, so row 80 tells
        // the old glyph from the new one.
        if (p.y() >= 80) {
            QCOMPARE(c, qRgb(255, 0, 0));
            ++red;
        } else {
            QCOMPARE(c, qRgb(0, 255, 0));
            ++green;
        }
    }
    // The loop would also pass on an empty canvas, so both glyphs must have been seen.
    QVERIFY(red > 0 && green > 0);
}

void TestDotGlyphs::backColorErases()
{
    ChimeiDisplay display;
    display.SetChimei(QStringLiteral("駅前"));
    QVERIFY(display.canvas().dotCount() > 0);
    display.setBackColor(0x203040);
    // The dots go at once, unlike after setForeColor, which leaves them standing.
    QCOMPARE(display.canvas().dotCount(), 0);
    QVERIFY(dotprobe::litPixels(display).isEmpty());
    // Red is in the low byte of the packed colour, so 0x203040 reads as red 0x40, green 0x30, blue
    // 0x20.
    QCOMPARE(display.canvas().image().pixel(5, 90), qRgb(0x40, 0x30, 0x20));
}

QTEST_MAIN(TestDotGlyphs)
#include "tst_dotglyphs.moc"
