/*
 * Checks which font serves a character and what then reaches the pixels. The same questions go to
 * two sources: the standard one, and one whose bitmap folder does not exist, which has to answer
 * from the outline fonts. Single glyphs are drawn into a scratch bitmap and scanned for stray
 * colours; whole names go through a display, where the calls made and the dots lit are compared. A
 * source with no font files at all must leave the canvas empty without failing.
 */
#include "DotProbe.h"
#include "core/chimei/ChimeiDisplay.h"
#include "core/chimei/GlyphSource.h"
#include "core/chimei/ScratchBitmap.h"

#include <QFileInfo>
#include <QtTest>

using chimei::GlyphSource;
using chimei::Typeface;
using Origin = chimei::GlyphSource::Origin;

// Where glyphs come from: the 16-dot bitmap fonts, the outline fonts for
// what those lack or when they are missing, and never a grey pixel.
class TestGlyphSource : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void origins_data();
    void origins();
    void scratchIsPureBlackAndWhite_data();
    void scratchIsPureBlackAndWhite();
    void missingBitmapFontsFallBack();
    void noFontsDrawNothing();

private:
    static GlyphSource::Files withoutBitmaps();
};

// Only the bitmap folder is replaced, so the outline fonts stay those of the standard set and any
// difference in the results comes from the bitmaps alone.
GlyphSource::Files TestGlyphSource::withoutBitmaps()
{
    GlyphSource::Files files = GlyphSource::standardFiles();
    files.bitmapFolder = QStringLiteral("/nonexistent/michikaze-fonts");
    return files;
}

// Each failure message names the package to install. Without these files the expected origins
// below could not hold.
void TestGlyphSource::initTestCase()
{
    const GlyphSource::Files files = GlyphSource::standardFiles();
    QVERIFY2(QFileInfo::exists(files.bitmapFolder + QStringLiteral("/shnmk16.pcf.gz")), "xfonts-shinonome");
    QVERIFY2(QFileInfo::exists(files.gothicOutline), "fonts-ipafont-gothic");
    QVERIFY2(QFileInfo::exists(files.minchoOutline), "fonts-ipafont-mincho");
}

void TestGlyphSource::origins_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("mincho");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("installed");
    QTest::addColumn<int>("withoutBitmaps");
    // Converted to int because a row's values must have exactly the type of their column.
    const int bitmap = int(Origin::BitmapFont), outline = int(Origin::OutlineFont);
    QTest::newRow("kanji") << QStringLiteral("亜") << false << false << bitmap << outline;
    QTest::newRow("kanji mincho") << QStringLiteral("亜") << true << false << bitmap << outline;
    QTest::newRow("kanji bold") << QStringLiteral("亜") << false << true << bitmap << outline;
    QTest::newRow("kana") << QStringLiteral("ア") << false << false << bitmap << outline;
    QTest::newRow("wave dash") << QStringLiteral("～") << false << false << bitmap << outline;
    QTest::newRow("half-width latin") << QStringLiteral("A") << false << false << bitmap << outline;
    QTest::newRow("half-width kana") << QStringLiteral("ｱ") << false << false << bitmap << outline;
    // No half-width Mincho in the bitmap set.
    QTest::newRow("half-width mincho") << QStringLiteral("A") << true << false << outline << outline;
    // IBM extension: the bar every long-vowel mark becomes.
    QTest::newRow("vertical bar") << QStringLiteral("丨") << false << false << outline << outline;
    // NEC row 13, outside JIS X 0208.
    QTest::newRow("circled one") << QStringLiteral("①") << false << false << outline << outline;
    QTest::newRow("not in code page") << QStringLiteral("\u00E9") << false << false << outline << outline;
}

void TestGlyphSource::origins()
{
    QFETCH(QString, character);
    QFETCH(bool, mincho);
    QFETCH(bool, bold);
    QFETCH(int, installed);
    QFETCH(int, withoutBitmaps);
    // The first code point rather than the first QChar, so a character outside the basic plane
    // would arrive whole.
    const char32_t c = character.toUcs4().value(0);
    const Typeface face = mincho ? Typeface::Mincho : Typeface::Gothic;
    QCOMPARE(int(GlyphSource::standard()->originOf(c, face, bold)), installed);
    // Built anew for each row, unlike standard(), so nothing remembered from an earlier row can
    // affect the answer.
    const GlyphSource fallback(TestGlyphSource::withoutBitmaps());
    QCOMPARE(int(fallback.originOf(c, face, bold)), withoutBitmaps);
}

void TestGlyphSource::scratchIsPureBlackAndWhite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mincho");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("bitmapsMissing");
    for (const bool missing : { false, true }) {
        for (const bool bold : { false, true }) {
            // The last entry is U+FFFD, the replacement character, spelled as its UTF-8 bytes.
            // With two faces, two weights and two sources the seven texts give 56 rows.
            for (const char *t : { "駅", "丨", "あ", "A", "ｱ", "①", "\xEF\xBF\xBD" }) {
                for (const bool mincho : { false, true })
                    QTest::addRow("%s %s%s%s", t, mincho ? "mincho" : "gothic", bold ? " bold" : "",
                        missing ? " fallback" : "")
                        << QString::fromUtf8(t) << mincho << bold << missing;
            }
        }
    }
}

void TestGlyphSource::scratchIsPureBlackAndWhite()
{
    QFETCH(QString, text);
    QFETCH(bool, mincho);
    QFETCH(bool, bold);
    QFETCH(bool, bitmapsMissing);
    const GlyphSource fallback(withoutBitmaps());
    // A reference, so the standard source is used in place; the fallback is declared before it and
    // outlives it.
    const GlyphSource &source = bitmapsMissing ? fallback : *GlyphSource::standard();
    chimei::ScratchBitmap scratch;
    // Drawn at the origin, so the 16 by 16 scan below covers the cell of a full-width character; a
    // half-width one leaves part of it as background.
    scratch.draw(source, text, QPoint(), mincho ? Typeface::Mincho : Typeface::Gothic, bold);
    int black = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb p = scratch.image().pixel(x, y);
            // Compares the whole QRgb, so one smoothed edge pixel is enough to fail, and the
            // message gives its place and its value in hexadecimal.
            QVERIFY2(p == chimei::ScratchBitmap::kBackground || p == chimei::ScratchBitmap::kText,
                qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(p, 8, 16)));
            // The comparison counts as 1 or 0.
            black += p == chimei::ScratchBitmap::kText;
        }
    }
    // A blank bitmap holds only background and would pass the scan above.
    QVERIFY(black > 0);
}

void TestGlyphSource::missingBitmapFontsFallBack()
{
    chimei::ChimeiDisplay installed;
    chimei::ChimeiDisplay fallback(std::make_shared<GlyphSource>(withoutBitmaps()));
    for (chimei::ChimeiDisplay *d : { &installed, &fallback })
        d->SetChimei(QStringLiteral("駅前バス"));
    const QList<QPoint> withBitmaps = dotprobe::litPixels(installed);
    const QList<QPoint> withOutlines = dotprobe::litPixels(fallback);
    // The fonts affect the dots only: the display must make the same number of glyph calls with
    // either source.
    QCOMPARE(fallback.glyphCalls().size(), installed.glyphCalls().size());
    // More than a few stray dots, so the four characters were really drawn from the outlines.
    QVERIFY(withOutlines.size() > 100);
    // Equal dots would mean that both displays drew from the same font and the fallback was never
    // tried.
    QVERIFY2(withOutlines != withBitmaps, "the fallback draws other glyphs");
}

void TestGlyphSource::noFontsDrawNothing()
{
    const GlyphSource::Files none { QStringLiteral("/nonexistent"), QStringLiteral("/nonexistent/g.ttf"),
        QStringLiteral("/nonexistent/m.ttf") };
    chimei::ChimeiDisplay display(std::make_shared<GlyphSource>(none));
    display.SetChimei(QStringLiteral("駅前"));
    // Two characters still produce four glyph calls, so the display does not skip a character for
    // lack of a font; only the dots are absent.
    QCOMPARE(display.glyphCalls().size(), 4);
    QCOMPARE(display.canvas().dotCount(), 0);
    // Origin::None is what tells this case from a character served by the outline fonts.
    QCOMPARE(int(GlyphSource(none).originOf(U'駅', Typeface::Gothic)), int(Origin::None));
}

QTEST_MAIN(TestGlyphSource)
#include "tst_glyphsource.moc"
