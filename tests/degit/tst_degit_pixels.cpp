// The drawing of a digit cell, pixel by pixel: lit strokes over unlit
// eights, exact advance per size class, right alignment and shift by whole
// positions, blank cells and characters the typefaces cannot show.
//
// The cell draws on black with blue eights and a red value, so a pixel's red
// channel says how much of the value covers it and its blue channel how much
// of an unlit stroke shows.
#include "DegitTestSupport.h"
#include "core/degit/DegitCell.h"
#include "core/degit/DegitSizeClass.h"
#include "core/degit/SegmentShapes.h"

#include <QTest>
#include <cmath>

namespace {

constexpr OleColor kBlack = 0x000000;
constexpr OleColor kBlue = 0xFF0000; // 0x00BBGGRR
constexpr OleColor kRed = 0x0000FF;
// The same colours as image pixels. OleColor holds blue in bits 16 to 23 where QRgb holds red, so
// kBlue, 0xFF0000, corresponds to qRgb(0, 0, 255).
const QRgb kLitPixel = qRgb(255, 0, 0);
const QRgb kUnlitPixel = qRgb(0, 0, 255);
const QRgb kBackPixel = qRgb(0, 0, 0);
// Added to the y of a centre from SegmentShapes to get its row in the cell's image. Columns need
// no such correction, just the offset of the position.
constexpr int kTextTop = -1;
// Letter i names the stroke that strokeCentre(i) locates, so a is 0 and g is 6. Index 7, the
// decimal point, has no letter here.
const char kStrokeNames[] = "abcdefg";

// Gives a cell the colours the pixel checks rely on. Shift, zero mode and value are left alone, so
// a test sets those afterwards. One that picks another lit colour can no longer compare with
// kLitPixel and has to compare whole images.
void setUp(DegitCell &cell, int keta, int degitSize, int degitStyle)
{
    cell.setBackColor(kBlack);
    cell.setBaseForeColor(kBlue);
    cell.setDegitForeColor(kRed);
    cell.setDegitSize(degitSize);
    cell.setDegitStyle(degitStyle);
    cell.setKeta(keta);
}

// Takes device pixels of the image, so an area in a render at ratio 2 is given in doubled
// coordinates. Any red above zero counts, including a faintly covered edge pixel.
bool anyRed(const QImage &image, const QRect &area)
{
    // QRect's bottom() and right() are the last row and column inside the area, hence <= here;
    // with < the last row and column would go unchecked.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qRed(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

// The cells are local to each function, so tests and data rows can run alone or in any order.
// Expected places come either from SegmentShapes and DegitSizeClass or, where the layout itself is
// under test, from fixed pixel numbers.
class TestDegitPixels : public QObject {
    Q_OBJECT
private slots:
    // A lit character lights exactly its strokes in its position; every
    // other stroke of the cell stays in the unlit colour.
    void litStrokesOverUnlitEights_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("ch");
        QTest::addColumn<QString>("strokes");
        // Each pair is a character and the strokes it lights. Case matters: C lights adef while c
        // lights deg. Z and # light nothing and must leave a plain unlit eight.
        const QList<QPair<QString, QString>> glyphs = {
            { "0", "abcdef" },
            { "1", "bc" },
            { "2", "abdeg" },
            { "3", "abcdg" },
            { "4", "bcfg" },
            { "5", "acdfg" },
            { "6", "acdefg" },
            { "7", "abc" },
            { "8", "abcdefg" },
            { "9", "abcdfg" },
            { "-", "g" },
            { " ", "" },
            { "A", "abcefg" },
            { "b", "cdefg" },
            { "C", "adef" },
            { "c", "deg" },
            { "d", "bcdeg" },
            { "E", "adefg" },
            { "F", "aefg" },
            { "H", "bcefg" },
            { "h", "cefg" },
            { "J", "bcde" },
            { "L", "def" },
            { "n", "ceg" },
            { "o", "cdeg" },
            { "P", "abefg" },
            { "r", "eg" },
            { "t", "defg" },
            { "U", "bcdef" },
            { "u", "cde" },
            { "y", "bcdfg" },
            { "Z", "" },
            { "#", "" },
        };
        // 3 styles, 4 sizes and 33 glyphs make 396 rows.
        for (int style = 0; style < 3; ++style)
            for (int size = 0; size < 4; ++size)
                for (const auto &[ch, strokes] : glyphs)
                    QTest::addRow("style %d size %d '%s'", style, size, qPrintable(ch))
                        << style << size << ch << strokes;
    }
    // Samples one pixel at the centre of each of the 7 strokes in all 3 positions. The single
    // character is right-aligned, so it belongs in position 2, and positions 0 and 1 must show
    // nothing but unlit strokes.
    void litStrokesOverUnlitEights()
    {
        QFETCH(int, style);
        QFETCH(int, size);
        QFETCH(QString, ch);
        QFETCH(QString, strokes);
        DegitCell cell;
        setUp(cell, 3, size, style);
        cell.setZeroMode(1); // shows the text 0 as 0
        cell.setValue(ch);
        // Rendered at four times the resolution, the pixel at a stroke's
        // centre lies wholly inside the stroke.
        constexpr qreal kRatio = 4;
        const QImage image = cell.render(kRatio);
        // Built with the cell's own style and size, because the stroke centres differ between
        // them.
        const SegmentShapes shapes(degitTypefaceFor(style), size, true);
        const int pitch = DegitSizeClass::of(size).positionPixels();
        for (int position = 0; position < 3; ++position) {
            for (int i = 0; i < 7; ++i) {
                // The position and top offsets are in unscaled pixels, so they are added before
                // multiplying by the ratio. At size 0, position 2 starts at 2 * 13 = 26, which is
                // device column 104.
                const QPointF c = (shapes.strokeCentre(i) + QPointF(position * pitch, kTextTop)) * kRatio;
                const QRgb pixel = image.pixel(int(c.x()), int(c.y()));
                const bool lit = position == 2 && strokes.contains(QLatin1Char(kStrokeNames[i]));
                // The colour has to match exactly: a blend of lit and unlit would mean the sampled
                // point is not wholly covered. The message masks off the alpha byte to print six
                // hex digits.
                QVERIFY2(pixel == (lit ? kLitPixel : kUnlitPixel),
                    qPrintable(QString("position %1 stroke %2: #%3")
                                   .arg(position)
                                   .arg(kStrokeNames[i])
                                   .arg(pixel & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
            }
        }
    }

    // Typeface A keeps its upright strokes on whole pixels at scale 1, so
    // small cells stay crisp: across a stroke every lit pixel is fully lit
    // and the stroke is exactly as thick as the weight says.
    void uprightStrokesSitOnWholePixels_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("thickness");
        // The size number does not order the sizes: size 3 has the narrowest position, 11 pixels,
        // and shares its thickness of 2 with size 0.
        QTest::newRow("size 0") << 0 << 2;
        QTest::newRow("size 1") << 1 << 3;
        QTest::newRow("size 2") << 2 << 3;
        QTest::newRow("size 3") << 3 << 2;
    }
    // Measures thickness by counting lit pixels along one line across a stroke: a row through the
    // upright b of a 1, then a column through the bar g of a dash.
    void uprightStrokesSitOnWholePixels()
    {
        QFETCH(int, size);
        QFETCH(int, thickness);
        DegitCell cell;
        setUp(cell, 1, size, 0);
        const SegmentShapes shapes(DegitTypeface::A, size, true);
        cell.setValue(1);
        // A 1 lights b and c, one above the other, so a row through the centre of b crosses one
        // lit stroke and the count is its width.
        const int row = int(shapes.strokeCentre(1).y() + kTextTop);
        int lit = 0;
        for (int x = 0; x < cell.image().width(); ++x) {
            const QRgb p = cell.image().pixel(x, row);
            if (qRed(p) > 0) {
                // A stroke lying between two pixel columns would leave partly red pixels at its
                // edges, and these fail here before the count is compared.
                QCOMPARE(p, kLitPixel);
                ++lit;
            }
        }
        QCOMPARE(lit, thickness);
        cell.setValue("-");
        // With one position there is no horizontal offset to add, and kTextTop moves rows only.
        const int column = int(shapes.strokeCentre(6).x());
        lit = 0;
        for (int y = 0; y < cell.image().height(); ++y) {
            const QRgb p = cell.image().pixel(column, y);
            if (qRed(p) > 0) {
                QCOMPARE(p, kLitPixel);
                ++lit;
            }
        }
        QCOMPARE(lit, thickness);
    }

    // The strokes' centres name seven separate places of the digit.
    void strokesAreApart()
    {
        for (int style = 0; style < 3; ++style)
            for (int size = 0; size < 4; ++size) {
                const SegmentShapes shapes(degitTypefaceFor(style), size, true);
                // Runs to index 7, so the decimal point is compared with the strokes as well: 28
                // pairs for each style and size.
                for (int i = 0; i < 8; ++i)
                    for (int j = i + 1; j < 8; ++j) {
                        const QPointF d = shapes.strokeCentre(i) - shapes.strokeCentre(j);
                        // The tests that sample a single pixel per stroke depend on this distance;
                        // centres closer together could read a neighbour's colour.
                        QVERIFY(std::hypot(d.x(), d.y()) >= 2.0);
                    }
            }
    }

    // Every position advances by exactly the width per position, so eights
    // drawn from the left and a value drawn from the right line up.
    void advanceIsExact_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pitch");
        // Indexed by size. The style does not enter, so the three typefaces must share one width
        // per size.
        const int pitches[] = { 13, 17, 19, 11 };
        for (int style = 0; style < 3; ++style)
            for (int size = 0; size < 4; ++size)
                QTest::addRow("style %d size %d", style, size) << style << size << pitches[size];
        // Style -1 is no style but a mark for the older platform; the test turns it into style 0.
        QTest::addRow("older system, style 0 size 0") << -1 << 0 << 13;
    }
    // Checks the advance twice: first the unlit eights must repeat every pitch pixels, then a lit
    // 8 is moved through the positions and must look the same in each one.
    void advanceIsExact()
    {
        QFETCH(int, style);
        QFETCH(int, size);
        QFETCH(int, pitch);
        constexpr int kKeta = 5;
        const DegitPlatform platform = style < 0 ? DegitPlatform::olderSystem() : DegitPlatform::current();
        DegitCell cell(platform);
        setUp(cell, kKeta, size, std::max(style, 0));
        QCOMPARE(cell.pixelSize().width(), kKeta * pitch);
        const int height = cell.pixelSize().height();

        // Leaves the unlit eights alone in the cell, so the comparison below sees the background
        // pattern without a value.
        cell.ResetDegit(false);
        const QImage blank = cell.image();
        QVERIFY(blank.pixel(0, 0) == kBackPixel);
        // Blocks are cut out at multiples of the pitch and compared with the first one. An advance
        // that is off by a fraction of a pixel would change the edges from block to block.
        for (int k = 1; k < kKeta; ++k)
            QCOMPARE(blank.copy(k * pitch, 0, pitch, height), blank.copy(0, 0, pitch, height));

        QImage litBlock;
        for (int position = 0; position < kKeta; ++position) {
            // The shift counts from the right end: with 5 positions, position 0 needs shift 4 and
            // position 4 needs shift 0.
            cell.setShift(kKeta - 1 - position);
            cell.setValue(8);
            const QImage image = cell.image();
            for (int x = 0; x < image.width(); ++x) {
                // The range is half open: at a pitch of 13, position 1 owns columns 13 to 25. A
                // lit pixel in any other column means the digit spills into its neighbour.
                const bool inside = x >= position * pitch && x < (position + 1) * pitch;
                if (!inside)
                    QVERIFY2(!anyRed(image, QRect(x, 0, 1, height)), qPrintable(QString("column %1").arg(x)));
            }
            const QImage block = image.copy(position * pitch, 0, pitch, height);
            // Without this the column check above would also pass for a cell that draws no value
            // at all.
            QVERIFY(anyRed(block, block.rect()));
            if (position == 0)
                litBlock = block;
            QCOMPARE(block, litBlock);
        }
    }

    void rightAlignment_data()
    {
        // A TaggedValue column lets integers, text and a floating-point number go through the same
        // test body.
        QTest::addColumn<TaggedValue>("value");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QList<int>>("litPositions");
        // Positions count from the left, starting at 0. Three characters in four positions start
        // at 4 - 3 = 1, and each step of shift moves them one to the left.
        QTest::newRow("120") << TaggedValue(120) << 0 << QList<int> { 1, 2, 3 };
        QTest::newRow("120, shift 1") << TaggedValue(120) << 1 << QList<int> { 0, 1, 2 };
        QTest::newRow("5, shift 2") << TaggedValue(5) << 2 << QList<int> { 1 };
        QTest::newRow("a space takes its position") << TaggedValue("1 2") << 0 << QList<int> { 1, 3 };
        // One digit more than the cell holds. The row asks that all four positions are lit, not
        // which of the digits are kept.
        QTest::newRow("12345 fills the cell") << TaggedValue(12345) << 0 << QList<int> { 0, 1, 2, 3 };
        QTest::newRow("the point takes no position") << TaggedValue(9.5) << 0 << QList<int> { 2, 3 };
    }
    // Compares every position both ways, so red in a position that is not listed fails as much as
    // a listed one that stays dark. 13 by 20 is one position at size 0.
    void rightAlignment()
    {
        QFETCH(TaggedValue, value);
        QFETCH(int, shift);
        QFETCH(QList<int>, litPositions);
        DegitCell cell;
        setUp(cell, 4, 0, 0);
        cell.setShift(shift);
        cell.setValue(value);
        for (int p = 0; p < 4; ++p)
            QCOMPARE(anyRed(cell.image(), QRect(p * 13, 0, 13, 20)), litPositions.contains(p));
    }

    void shiftMovesByWholePositions()
    {
        DegitCell plain, shifted;
        setUp(plain, 4, 0, 2);
        setUp(shifted, 4, 0, 2);
        plain.setValue(47);
        shifted.setShift(2);
        shifted.setValue(47);
        // The cell is 52 pixels wide, so each half of 26 holds two positions. 47 sits in the right
        // half unshifted and in the left half with shift 2; the two halves must simply change
        // places.
        QCOMPARE(shifted.image().copy(0, 0, 26, 20), plain.image().copy(26, 0, 26, 20));
        QCOMPARE(shifted.image().copy(26, 0, 26, 20), plain.image().copy(0, 0, 26, 20)); // eights only
    }

    void decimalPointLightsThePositionBefore()
    {
        DegitCell cell;
        setUp(cell, 4, 0, 0);
        cell.setValue(9.5);
        QCOMPARE(cell.shownText(), QString("9.5"));
        const SegmentShapes shapes(DegitTypeface::A, 0, true);
        // 9.5 takes positions 2 and 3, so the point is looked for in position 2, beside the 9. The
        // factor 4 matches the ratio passed to render().
        const QPointF point = (shapes.strokeCentre(7) + QPointF(2 * 13, kTextTop)) * 4;
        QCOMPARE(cell.render(4).pixel(int(point.x()), int(point.y())), kLitPixel);
        cell.ResetDegit(false); // the eights have no point
        QCOMPARE(cell.render(4).pixel(int(point.x()), int(point.y())), kBackPixel);
    }

    void blankCellShowsOnlyUnlitEights_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("size");
        for (int style = 0; style < 3; ++style)
            for (int size = 0; size < 4; ++size)
                QTest::addRow("style %d size %d", style, size) << style << size;
    }
    void blankCellShowsOnlyUnlitEights()
    {
        QFETCH(int, style);
        QFETCH(int, size);
        DegitCell cell;
        setUp(cell, 4, size, style);
        // A value is set first so that the reset has something to remove.
        cell.setValue(1234);
        cell.ResetDegit(false);
        QCOMPARE(cell.shownText(), QString());
        int unlit = 0;
        for (int y = 0; y < cell.image().height(); ++y)
            for (int x = 0; x < cell.image().width(); ++x) {
                const QRgb p = cell.image().pixel(x, y);
                // Requiring zero red and green, rather than one exact colour, still allows the
                // blends of blue and black at the edges of a stroke.
                QCOMPARE(qRed(p), 0);
                QCOMPARE(qGreen(p), 0);
                unlit += p == kUnlitPixel;
            }
        // Guards against a cell that draws nothing, which would pass the checks in the loop.
        QVERIFY(unlit > 0);
    }

    // "8" covers every stroke: lit eights leave no unlit stroke showing, and
    // no other character lights anything outside the eight.
    void eightCoversEveryStroke()
    {
        for (int style = 0; style < 3; ++style)
            for (int size = 0; size < 4; ++size) {
                DegitCell cell;
                setUp(cell, 4, size, style);
                cell.ResetDegit(false);
                const QImage blank = cell.image();
                // With true the reset lights an eight in every position, the widest drawing a
                // value can give.
                cell.ResetDegit(true);
                const QImage lamp = cell.image();
                // Each string has four characters and so fills the cell, leaving no position
                // untested.
                for (const QString &chars :
                    { "8888", "0123", "4567", "9-AC", "EFHL", "Pbdh", "nort", "Uuyc" }) {
                    cell.setValue(chars);
                    const QImage image = cell.image();
                    for (int y = 0; y < image.height(); ++y)
                        for (int x = 0; x < image.width(); ++x) {
                            if (blank.pixel(x, y) == kBackPixel)
                                QVERIFY(image.pixel(x, y) == kBackPixel);
                            // Edge pixels may mix red and blue, but blue without any red would be
                            // an unlit stroke showing past the lit one.
                            if (qBlue(lamp.pixel(x, y)) > 0)
                                QVERIFY(qRed(lamp.pixel(x, y)) > 0);
                        }
                }
            }
    }

    void unknownCharactersLightNothing_data()
    {
        // The second column is a text that must give the same picture as the first.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sameAs");
        QTest::newRow("Z") << "Z"
                           << "";
        QTest::newRow("hash") << "#"
                              << "";
        QTest::newRow("full-width zero") << QString::fromUtf8("０") << "";
        QTest::newRow("kana") << QString::fromUtf8("ア") << "";
        // An unknown character counts like a space: dropping it would move the 1 one position to
        // the right.
        QTest::newRow("unknown keeps its position") << "1K2"
                                                    << "1 2";
        QTest::newRow("M, W and X") << "MWX7"
                                    << "   7";
    }
    void unknownCharactersLightNothing()
    {
        QFETCH(QString, text);
        QFETCH(QString, sameAs);
        DegitCell cell, reference;
        setUp(cell, 4, 0, 0);
        setUp(reference, 4, 0, 0);
        cell.setValue(text);
        reference.setValue(sameAs);
        // The text is kept as it was given; the unknown characters go dark in the drawing alone.
        QCOMPARE(cell.shownText(), text);
        QCOMPARE(cell.image(), reference.image());
    }

    void stylesPickTheirTypeface()
    {
        QImage byStyle[4];
        // 7 lies outside the three styles and has to draw as style 0.
        const int styles[] = { 0, 1, 2, 7 };
        for (int i = 0; i < 4; ++i) {
            DegitCell cell;
            setUp(cell, 4, 0, styles[i]);
            cell.setValue(2024);
            byStyle[i] = cell.image();
        }
        QVERIFY(byStyle[1] != byStyle[0]);
        QVERIFY(byStyle[2] != byStyle[0]);
        QVERIFY(byStyle[2] != byStyle[1]);
        QCOMPARE(byStyle[3], byStyle[0]);
    }

    // Cells are composed from cached positions where they can; that must
    // give exactly the pixels of filling every outline.
    void cachedPositionsMatchTheOutlines_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<TaggedValue>("value");
        QTest::addColumn<int>("shift");
        QTest::addColumn<OleColor>("lit");
        QTest::addColumn<QSize>("placed"); // empty: as Keta sizes it
        for (int style = 0; style < 3; ++style)
            for (int size = 0; size < 4; ++size) {
                // 0x72D2F8 is red 0xF8, green 0xD2 and blue 0x72, so blending is compared in all
                // three channels and not just in one.
                QTest::addRow("style %d size %d fare", style, size)
                    << style << size << TaggedValue(1230) << 0 << OleColor(0x72D2F8) << QSize();
                QTest::addRow("style %d size %d point", style, size)
                    << style << size << TaggedValue("1.2.") << 1 << OleColor(0x00FF00) << QSize();
            }
        QTest::newRow("letters") << 0 << 0 << TaggedValue("HELP") << 0 << OleColor(0xFFFFFF) << QSize();
        // This point has no character before it whose position it could share.
        QTest::newRow("point first") << 2 << 0 << TaggedValue(".5") << 0 << OleColor(0x0000FF) << QSize();
        // 78 pixels are six positions of 13, although Keta asks for four, which take 52.
        QTest::newRow("cell wider than Keta")
            << 0 << 0 << TaggedValue(7) << 0 << OleColor(0x0000FF) << QSize(78, 20);
        // 60 is not a multiple of 13 and 22 is two pixels more than the usual height, so the
        // positions do not fill the cell evenly.
        QTest::newRow("cell off the grid")
            << 1 << 0 << TaggedValue(42) << 0 << OleColor(0x0000FF) << QSize(60, 22);
    }
    // Sets image(), which may use the cache, against paint() of the same picture, which serves as
    // the reference.
    void cachedPositionsMatchTheOutlines()
    {
        QFETCH(int, style);
        QFETCH(int, size);
        QFETCH(TaggedValue, value);
        QFETCH(int, shift);
        QFETCH(OleColor, lit);
        QFETCH(QSize, placed);
        DegitCell cell;
        setUp(cell, 4, size, style);
        // A default QSize has negative sides and counts as empty, so those rows keep the size that
        // Keta gives.
        if (!placed.isEmpty())
            cell.setPixelSize(placed);
        cell.setDegitForeColor(lit);
        cell.setShift(shift);
        cell.setValue(value);
        QCOMPARE(cell.image(), cell.picture().paint(cell.pixelSize()));
    }

    // The LED look too, at whole device scales, from cached positions where
    // it can: exactly the pixels of painting every outline with its glow.
    void ledPositionsMatchTheOutlines_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<TaggedValue>("value");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("scale");
        for (int style = 0; style < 3; ++style)
            for (int size = 0; size < 4; ++size)
                for (const int scale : { 1, 2, 3, 6 }) {
                    // 3 styles, 4 sizes and 4 scales with two texts each make 96 rows; the special
                    // cases follow once each.
                    QTest::addRow("style %d size %d scale %d fare", style, size, scale)
                        << style << size << TaggedValue(1230) << 0 << scale;
                    QTest::addRow("style %d size %d scale %d point", style, size, scale)
                        << style << size << TaggedValue("1.2.") << 1 << scale;
                }
        QTest::newRow("all eights") << 0 << 0 << TaggedValue("8888") << 0 << 2;
        QTest::newRow("letters") << 0 << 0 << TaggedValue("HELP") << 0 << 3;
        QTest::newRow("point first") << 2 << 0 << TaggedValue(".5") << 0 << 2;
        // The second point finds its place already taken by the first, so the glow there is
        // painted for two points.
        QTest::newRow("two points on one position") << 1 << 0 << TaggedValue("1..") << 0 << 2;
        QTest::newRow("blank") << 0 << 0 << TaggedValue("") << 0 << 3;
    }
    void ledPositionsMatchTheOutlines()
    {
        QFETCH(int, style);
        QFETCH(int, size);
        QFETCH(TaggedValue, value);
        QFETCH(int, shift);
        QFETCH(int, scale);
        DegitCell cell;
        setUp(cell, 4, size, style);
        cell.setDegitForeColor(0x72D2F8);
        cell.setShift(shift);
        cell.setValue(value);
        const QImage led = cell.renderLed(scale);
        // The image is measured in device pixels: a cell of 52 by 20 at scale 2 is 104 by 40.
        QCOMPARE(led.size(), cell.pixelSize() * scale);
        QCOMPARE(led.devicePixelRatio(), qreal(scale));
        QCOMPARE(led, cell.picture().paintLed(cell.pixelSize(), scale));
    }

    void highDpiRenderKeepsTheLayout()
    {
        DegitCell cell;
        setUp(cell, 4, 0, 0);
        cell.setValue(1);
        QCOMPARE(cell.render(1.0), cell.image());
        const QImage sharp = cell.render(2.0);
        QCOMPARE(sharp.size(), QSize(104, 40));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        // The 1 sits in position 3, which starts at 3 * 13 * 2 = 78 device pixels; everything to
        // the left must be free of red.
        QVERIFY(!anyRed(sharp, QRect(0, 0, 78, 40)));
        QVERIFY(anyRed(sharp, QRect(78, 0, 26, 40)));
    }

    void olderSystemDrawsRegularWeight()
    {
        DegitCell later, older(DegitPlatform::olderSystem());
        setUp(later, 4, 0, 0);
        setUp(older, 4, 0, 0);
        later.ResetDegit(false);
        older.ResetDegit(false);
        // Adds up the blue of all pixels as a measure of stroke area, so partly covered edges
        // count in proportion.
        long laterInk = 0, olderInk = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 52; ++x) {
                laterInk += qBlue(later.image().pixel(x, y));
                olderInk += qBlue(older.image().pixel(x, y));
            }
        // Demands a clear difference and not just any: for a sum of 1000 on the later system the
        // older one must stay below 900.
        QVERIFY(olderInk < laterInk * 0.9);
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestDegitPixels)
#include "tst_degit_pixels.moc"
