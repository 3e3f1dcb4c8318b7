/*
 * Checks pixels rather than widgets: the built-in panel picture, pictures supplied by the user and
 * the window icon. The built-in picture is rendered at several device pixel ratios and sampled
 * with the helpers in the unnamed namespace, which classify a pixel by colour range, count strokes
 * along a line or count printed pixels in a rectangle. Tests of painting go through painted(),
 * whose magenta canvas is at least as large as the window, so pixels left alone stand out. Where
 * two ways of drawing must agree, whole images are compared instead.
 */
#include "core/panel/BuiltInPanelPicture.h"
#include "core/panel/PanelIcon.h"
#include "core/panel/PanelLayout.h"
#include "core/panel/PanelPicture.h"

#include <QPainter>
#include <QTest>

namespace {

// The background shades hasTone can recognise, from dark to light: Face, Frame, Slot, Bezel. The
// ranges of Frame and Slot touch, so a neutral grey of exactly 0x30 passes as either.
enum class Tone { Bezel, Face, Slot, Frame };

bool within(int v, int low, int high)
{
    return v >= low && v <= high;
}

bool hasTone(QRgb c, Tone tone)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    // Neutral means that the largest and smallest channels differ by less than 10: (0x40, 0x3c,
    // 0x38) has a spread of 8 and passes, (0x40, 0x3c, 0x34) has 12 and doesn't.
    const bool neutral = qMax(r, qMax(g, b)) - qMin(r, qMin(g, b)) < 10;
    switch (tone) {
    case Tone::Bezel: // light grey
        return neutral && within(r, 0x9c, 0xee) && within(b, 0x9c, 0xee);
    case Tone::Face: // black
        return r < 0x14 && g < 0x14 && b < 0x14;
    case Tone::Slot: // dark grey, clearly lighter than the face
        // Testing red alone is enough, as a neutral colour keeps the other channels within 9 of
        // it.
        return neutral && within(r, 0x30, 0x48);
    case Tone::Frame: // the cell frames: darker than the slot, lighter than the face
        return neutral && within(r, 0x1e, 0x30);
    }
    return false;
}

// A dim, warm unlit stroke rather than the grey cell window behind it.
bool isUnlitStroke(QRgb c)
{
    // A pure grey has equal red and blue and fails at any brightness. With red at 0x20, blue may
    // be at most 0x19.
    return qRed(c) >= 0x18 && qRed(c) > qBlue(c) + 6;
}
// The bezel's greys start at 0x9c and would count as printed too, so the areas measured with this
// must keep off the bezel.
bool isPrinted(QRgb c)
{
    return qRed(c) > 0x90 && qGreen(c) > 0x90 && qBlue(c) > 0x90;
}

// Counts the separate strokes met along a line of `count` samples, `step` apart. `in` remembers
// the previous sample, so a stroke adds one at its first pixel however thick it is: off, on, on,
// off, on gives 2. A stroke already under the first sample counts as well. The whole line must lie
// inside the image, as pixel() needs valid coordinates.
int runs(const QImage &image, QPoint from, QPoint step, int count)
{
    int n = 0;
    bool in = false;
    for (int i = 0; i < count; ++i) {
        const bool lit = isUnlitStroke(image.pixel(from + i * step));
        n += lit && !in;
        in = lit;
    }
    return n;
}

// Takes the area in logical pixels and scales it to the image: at ratio 2, a 14 x 40 area at (67,
// 20) becomes 28 x 80 at (134, 40). The loops include right() and bottom(), which in QRect are the
// last pixels inside.
int printedPixels(const QImage &image, const QRect &logical, qreal dpr)
{
    const QRect r(QPoint(qRound(logical.left() * dpr), qRound(logical.top() * dpr)), logical.size() * dpr);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += isPrinted(image.pixel(x, y));
    return n;
}

// The window size is passed apart from the canvas size, so a test can make the canvas larger and
// see whether painting stops at the window's edge.
QImage painted(const PanelPicture &picture, QSize canvas, QSize window, QColor buttonFace)
{
    QImage image(canvas, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    picture.paint(p, window, buttonFace);
    return image;
}

// A picture whose every pixel tells where it came from.
QImage patterned(QSize size)
{
    // Red repeats every 256 columns, so blue tells the blocks apart: x = 0 and x = 256 both have
    // red 0, but blue 32 and 96. At a width of 700 blue reaches 160, still within a byte.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + 32));
    return image;
}

} // namespace

// Test columns travel through QVariant, which needs the type registered. The macro specializes a
// Qt template and so must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Tone)

class TestPanelPicture : public QObject {
    Q_OBJECT
private slots:
    void sizeAndRatio_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
        QTest::newRow("1.5") << 1.5;
    }
    void sizeAndRatio()
    {
        QFETCH(qreal, dpr);
        QCOMPARE(builtinpanel::size(), QSize(564, 234));
        const QImage image = builtinpanel::render(dpr);
        // At 1.5 this is 846 x 351 device pixels, while the device-independent size below stays
        // 564 x 234.
        QCOMPARE(image.size(), QSize(qRound(564 * dpr), qRound(234 * dpr)));
        QCOMPARE(image.devicePixelRatio(), dpr);
        QCOMPARE(image.deviceIndependentSize(), QSizeF(564, 234));
    }

    void tones_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<Tone>("tone");
        for (qreal dpr : { 1.0, 2.0 }) {
            // The suffix keeps the row names of the two ratios apart.
            const QByteArray s = dpr == 1.0 ? " @1x" : " @2x";
            QTest::newRow("bezel left" + s) << dpr << QPoint(3, 117) << Tone::Bezel;
            QTest::newRow("bezel top" + s) << dpr << QPoint(282, 3) << Tone::Bezel;
            QTest::newRow("bezel bottom right" + s) << dpr << QPoint(560, 229) << Tone::Bezel;
            QTest::newRow("face right of the grid" + s) << dpr << QPoint(550, 117) << Tone::Face;
            QTest::newRow("face under the note" + s) << dpr << QPoint(300, 200) << Tone::Face;
            QTest::newRow("face between the rows" + s) << dpr << QPoint(300, 70) << Tone::Face;
            QTest::newRow("slot left of the display" + s) << dpr << QPoint(26, 110) << Tone::Slot;
            QTest::newRow("slot right of the display" + s) << dpr << QPoint(65, 110) << Tone::Slot;
            QTest::newRow("slot above the display" + s) << dpr << QPoint(45, 18) << Tone::Slot;
            QTest::newRow("frame of cell 1" + s) << dpr << QPoint(82, 50) << Tone::Frame;
            QTest::newRow("frame of cell 24" + s) << dpr << QPoint(539, 126) << Tone::Frame;
        }
    }
    void tones()
    {
        QFETCH(qreal, dpr);
        QFETCH(QPoint, point);
        QFETCH(Tone, tone);
        const QImage image = builtinpanel::render(dpr);
        // The half aims at the middle of the logical pixel: x = 3 gives 3 at ratio 1 and 7 at
        // ratio 2, the second of its two device pixels.
        const QPoint device(qFloor((point.x() + 0.5) * dpr), qFloor((point.y() + 0.5) * dpr));
        const QRgb c = image.pixel(device);
        QVERIFY2(hasTone(c, tone), qPrintable(QColor(c).name()));
    }

    // Every fare cell's place shows four unlit eights: three horizontal
    // strokes down the middle of each position, two vertical ones across
    // each half.
    void unlitEightsInEveryCell_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void unlitEightsInEveryCell()
    {
        QFETCH(qreal, dpr);
        const QImage image = builtinpanel::render(dpr);
        // The ratios in the table are whole numbers, so d is exact and a logical coordinate times
        // d is the first device pixel of that place.
        const int d = qRound(dpr);
        for (int k = 1; k <= kFareCells; ++k) {
            // The place comes from the layout code in twips, so a cell moved there without the
            // picture following it fails here.
            const QRect cell = twips::roundToPixels(panellayout::fareCell(k));
            for (int position = 0; position < 4; ++position) {
                // Each position is 13 pixels wide, so the last one starts 39 pixels into the cell.
                const int left = cell.left() + 13 * position;
                const QByteArray where
                    = "cell " + QByteArray::number(k) + " position " + QByteArray::number(position);
                // Column 6 is the middle of the 13, so going down the 20 rows of the cell crosses
                // the top, middle and bottom strokes and misses the vertical ones.
                QVERIFY2(runs(image, QPoint((left + 6) * d, cell.top() * d), QPoint(0, 1), 20 * d) == 3,
                    where.constData());
                // Row 7 crosses the upper half and row 15, below, the lower half; each must meet
                // the left and the right stroke.
                QVERIFY2(runs(image, QPoint(left * d, (cell.top() + 7) * d), QPoint(1, 0), 13 * d) == 2,
                    where.constData());
                QVERIFY2(runs(image, QPoint(left * d, (cell.top() + 15) * d), QPoint(1, 0), 13 * d) == 2,
                    where.constData());
            }
        }
    }

    void legends_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<int>("atMost");
        // The lower bound shows that something is printed in the area without fixing the shape of
        // the glyphs. Rows with 0 and 0 demand that not one pixel there is printed.
        QTest::newRow("運賃は beside the display's upper part") << QRect(67, 20, 14, 40) << 30 << 600;
        QTest::newRow("まで beside its lower end") << QRect(67, 186, 14, 27) << 15 << 400;
        QTest::newRow("nothing beside the middle") << QRect(67, 62, 14, 120) << 0 << 0;
        QTest::newRow("整理券 at the grid's top left") << QRect(81, 9, 40, 15) << 20 << 600;
        QTest::newRow("the note under the grid") << QRect(81, 138, 300, 28) << 100 << 8400;
        QTest::newRow("nothing over the display") << QRect(28, 20, 35, 192) << 0 << 0;
        QTest::newRow("nothing right of the caption") << QRect(140, 9, 400, 15) << 0 << 0;
    }
    void legends()
    {
        QFETCH(QRect, area);
        QFETCH(int, atLeast);
        QFETCH(int, atMost);
        const int n = printedPixels(builtinpanel::render(1), area, 1);
        QVERIFY2(n >= atLeast && n <= atMost, qPrintable(QString::number(n)));
    }

    // The ticket-number labels are drawn over the picture: nothing printed
    // there may show through them.
    void labelPlacesStayClear()
    {
        const QImage image = builtinpanel::render(2);
        // A single printed pixel in any label's rectangle fails the test.
        for (int k = 1; k <= kFareCells; ++k)
            QCOMPARE(printedPixels(image, twips::roundToPixels(panellayout::ticketLabel(k)), 2), 0);
    }

    void kinds()
    {
        QVERIFY(PanelPicture().isNull());
        // A null image must give the null picture, not a user picture without a size.
        QVERIFY(PanelPicture::fromImage(QImage()).isNull());
        QVERIFY(PanelPicture::builtIn().isBuiltIn());
        QVERIFY(!PanelPicture::builtIn().isNull());
        const PanelPicture user = PanelPicture::fromImage(patterned(QSize(10, 5)));
        QVERIFY(user.isUserImage() && !user.isBuiltIn());
        QCOMPARE(user.size(), QSize(10, 5));
        QCOMPARE(PanelPicture::builtIn().size(), QSize(564, 234));
        QCOMPARE(PanelPicture().size(), QSize());
        QVERIFY(PanelPicture::builtIn() == PanelPicture::builtIn());
        // Equality goes by content: two pictures made from separate but identical images are
        // equal, and one more row of pixels makes them differ.
        QVERIFY(user == PanelPicture::fromImage(patterned(QSize(10, 5))));
        QVERIFY(user != PanelPicture::fromImage(patterned(QSize(10, 6))));
        QVERIFY(user != PanelPicture::builtIn());
        QVERIFY(PanelPicture() != PanelPicture::builtIn());
    }

    // A user picture sits at the window's top-left at its own size; what
    // sticks out is cut off, what it leaves free shows the button face.
    void userImage_data()
    {
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<qreal>("imageRatio");
        QTest::newRow("larger than the window") << QSize(700, 300) << 1.0;
        QTest::newRow("smaller") << QSize(100, 50) << 1.0;
        QTest::newRow("same size") << QSize(564, 234) << 1.0;
        QTest::newRow("wider, shorter") << QSize(600, 100) << 1.0;
        QTest::newRow("a 2x image is still drawn pixel for pixel") << QSize(100, 50) << 2.0;
    }
    void userImage()
    {
        QFETCH(QSize, imageSize);
        QFETCH(qreal, imageRatio);
        QImage source = patterned(imageSize);
        // Only the source carries the ratio; the expected image below is made without it. A 100 x
        // 50 image marked 2x must therefore still cover 100 x 50 pixels, not 50 x 25.
        source.setDevicePixelRatio(imageRatio);
        const QColor face(0xf0, 0xf0, 0xf0);
        const QSize window(564, 234);
        const QImage out = painted(PanelPicture::fromImage(source), QSize(800, 400), window, face);
        const QImage expected = patterned(imageSize);
        // Steps of 3 still land on x = 564 and y = 234, the first column and row outside the
        // window, so an overrun by one pixel is caught.
        for (int y = 0; y < out.height(); y += 3) {
            for (int x = 0; x < out.width(); x += 3) {
                QRgb want;
                // This test must come first: a 700 x 300 picture also has pixels beyond the
                // window, and those places must stay magenta.
                if (x >= window.width() || y >= window.height())
                    want = QColor(Qt::magenta).rgb(); // outside the window: untouched
                else if (x < imageSize.width() && y < imageSize.height())
                    want = expected.pixel(x, y);
                else
                    want = face.rgb();
                if (out.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): %3, want %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(QColor(out.pixel(x, y)).name(), QColor(want).name())));
            }
        }
    }

    void noPictureShowsButtonFace()
    {
        const QImage out
            = painted(PanelPicture(), QSize(600, 250), QSize(564, 234), QColor(0x12, 0x34, 0x56));
        QCOMPARE(QColor(out.pixel(0, 0)), QColor(0x12, 0x34, 0x56));
        // (563, 233) is the last pixel inside the window; the two points below lie one column and
        // one row past it.
        QCOMPARE(QColor(out.pixel(563, 233)), QColor(0x12, 0x34, 0x56));
        QCOMPARE(QColor(out.pixel(564, 0)), QColor(Qt::magenta));
        QCOMPARE(QColor(out.pixel(0, 234)), QColor(Qt::magenta));
    }

    // In a smaller window the built-in picture is cut off too.
    void builtInIsCutOffBySmallerWindow()
    {
        const QImage out = painted(PanelPicture::builtIn(), QSize(564, 234), QSize(200, 100), Qt::white);
        QVERIFY(hasTone(out.pixel(3, 50), Tone::Bezel));
        QVERIFY(hasTone(out.pixel(150, 70), Tone::Face));
        // Each of these points lies beyond one edge only, the first to the right and the second
        // below, so both cuts are checked separately.
        QCOMPARE(QColor(out.pixel(300, 50)), QColor(Qt::magenta));
        QCOMPARE(QColor(out.pixel(100, 150)), QColor(Qt::magenta));
    }

    void builtInPaintMatchesRender()
    {
        // White would show through wherever the built-in picture failed to cover the window.
        const QImage out = painted(PanelPicture::builtIn(), QSize(564, 234), QSize(564, 234), Qt::white);
        // Images of different formats never compare equal in Qt, so both sides are brought to the
        // same one.
        QCOMPARE(out.convertToFormat(QImage::Format_RGB32),
            builtinpanel::render(1).convertToFormat(QImage::Format_RGB32));
    }

    void iconSizes()
    {
        const QIcon icon = panelicon::icon();
        const QList<QSize> sizes = icon.availableSizes();
        for (int side : { 16, 24, 32, 48, 64, 128, 256 }) {
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
            const QImage drawn = icon.pixmap(QSize(side, side)).toImage();
            QCOMPARE(drawn.size(), QSize(side, side));
            // The icon must hand out the image drawn for this very side; one scaled from a
            // neighbouring size would differ.
            QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied), panelicon::render(side));
        }
    }

    // A small fare display: transparent round it, a dark face, lit cells.
    void iconLooksLikeADisplay_data()
    {
        QTest::addColumn<int>("side");
        for (int side : { 16, 32, 256 })
            QTest::newRow(qPrintable(QString::number(side))) << side;
    }
    void iconLooksLikeADisplay()
    {
        QFETCH(int, side);
        const QImage image = panelicon::render(side);
        QCOMPARE(image.size(), QSize(side, side));
        // Opposite corners must be fully transparent, so the display doesn't fill the square to
        // its edges.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(side - 1, side - 1)), 0);
        int lit = 0, dark = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb c = image.pixel(x, y);
                // Only opaque pixels are judged, so half-transparent ones along the outline add to
                // neither count.
                if (qAlpha(c) < 255)
                    continue;
                // Strong red, fair green and limited blue make a warm light; white fails on its
                // blue.
                lit += qRed(c) > 0xe0 && qGreen(c) > 0xa0 && qBlue(c) < 0xa0;
                dark += qRed(c) < 0x20 && qGreen(c) < 0x20 && qBlue(c) < 0x20;
            }
        // A twentieth of the square, rounded down by integer division: 12 pixels at side 16, 51 at
        // 32 and 3276 at 256.
        QVERIFY2(lit >= side * side / 20, qPrintable(QString::number(lit)));
        QVERIFY2(dark >= side * side / 20, qPrintable(QString::number(dark)));
    }
};

QTEST_MAIN(TestPanelPicture)
#include "tst_panel_picture.moc"
