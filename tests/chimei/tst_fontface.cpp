/*
 * Opens one bitmap font twice, packed and unpacked, and demands the same glyph numbers and pixels
 * from both. The gzip program makes the unpacked copy once, in a temporary folder, and that copy
 * serves as the reference. The damaged variants are cut or altered from the same archive and
 * written to the same folder, and opening each must give a closed face. The tests share one
 * FreeType library, created before them and released after them.
 */
#include "core/chimei/FontFace.h"
#include "core/chimei/GlyphSource.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <ft2build.h>
#include FT_FREETYPE_H

using chimei::FontFace;
using chimei::GlyphSource;

// A gzipped bitmap font is unpacked for FreeType: it must draw exactly as
// the same font unpacked by gzip itself, and a damaged file opens no face.
class TestFontFace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void gzippedDrawsAsPlain_data();
    void gzippedDrawsAsPlain();
    void damagedFilesOpenNoFace_data();
    void damagedFilesOpenNoFace();

private:
    // Returns the full path of the written file, or an empty string when it can't be opened or
    // takes fewer bytes than given.
    QString write(const QString &name, const QByteArray &bytes);
    static QImage drawn(const FontFace &face, quint32 code);

    // Removed with its contents when the test object is destroyed, so the unpacked font and the
    // damaged files need no cleanup.
    QTemporaryDir dir_;
    QString gzipped_;
    QString plain_;
    FT_Library library_ = nullptr;
};

QString TestFontFace::write(const QString &name, const QByteArray &bytes)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    // The file closes on return, which writes out what QFile still buffers; a face opened later
    // sees it whole.
    return path;
}

// A 16-dot glyph placed at 2,2 ends before 18, so the 24 by 20 image keeps a white margin and dots
// that stray past the cell are compared too.
QImage TestFontFace::drawn(const FontFace &face, quint32 code)
{
    QImage image(24, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    face.draw(image, face.glyphIndex(code), 2, 2, false);
    return image;
}

void TestFontFace::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(FT_Init_FreeType(&library_) == 0);
    gzipped_ = GlyphSource::standardFiles().bitmapFolder + QStringLiteral("/shnmk16.pcf.gz");
    QVERIFY2(QFile::exists(gzipped_), "xfonts-shinonome");
    plain_ = dir_.filePath(QStringLiteral("shnmk16.pcf"));
    QProcess gzip;
    // Must come before start(), since the redirection is set up as the process is launched.
    gzip.setStandardOutputFile(plain_);
    gzip.start(QStringLiteral("gzip"), { QStringLiteral("-dc"), gzipped_ });
    // False also when gzip could not be started at all, so the exit code below belongs to a real
    // run.
    QVERIFY(gzip.waitForFinished());
    QCOMPARE(gzip.exitCode(), 0);
}

void TestFontFace::cleanupTestCase()
{
    FT_Done_FreeType(library_);
}

void TestFontFace::gzippedDrawsAsPlain_data()
{
    // JIS X 0208 row and cell: the first kanji, a kana, a symbol, the last
    // kanji of the set, far apart in the file.
    QTest::addColumn<quint32>("code");
    // Each byte is the row or cell number plus 0x20: 0x3021 is row 16, cell 1.
    QTest::newRow("亜") << quint32(0x3021);
    QTest::newRow("あ") << quint32(0x2422);
    QTest::newRow("〒") << quint32(0x2229);
    QTest::newRow("熙") << quint32(0x7426);
}

void TestFontFace::gzippedDrawsAsPlain()
{
    QFETCH(quint32, code);
    const FontFace packed(library_, gzipped_, 16);
    const FontFace plain(library_, plain_, 16);
    QVERIFY(packed.isOpen());
    QVERIFY(plain.isOpen());
    QVERIFY(packed.isBitmap());
    // Index 0 means no glyph; without this check two faces that both lack the character would
    // compare equal.
    QVERIFY(packed.glyphIndex(code) != 0);
    QCOMPARE(packed.glyphIndex(code), plain.glyphIndex(code));
    const QImage image = drawn(packed, code);
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    // Two empty drawings would also match each other, so something must have been drawn first.
    QVERIFY(image != blank);
    QCOMPARE(image, drawn(plain, code));
}

void TestFontFace::damagedFilesOpenNoFace_data()
{
    QFile source(GlyphSource::standardFiles().bitmapFolder + QStringLiteral("/shnmk16.pcf.gz"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    QTest::addColumn<QString>("path");
    QTest::newRow("cut short") << write(QStringLiteral("short.pcf.gz"), whole.left(whole.size() / 2));
    // A gzip file ends in eight bytes, checksum then length. Two fewer leave the compressed data
    // whole and only the length incomplete.
    QTest::newRow("cut in the trailer") << write(QStringLiteral("trailer.pcf.gz"), whole.chopped(2));
    QTest::newRow("empty") << write(QStringLiteral("empty.pcf.gz"), QByteArray());
    QTest::newRow("not gzip") << write(QStringLiteral("text.pcf.gz"), QByteArray(4096, 'x'));
    QByteArray damaged = whole;
    // Inverting every bit guarantees a changed byte, whatever its value; the copy detaches, so
    // `whole` stays intact.
    damaged[damaged.size() / 3] = char(~damaged[damaged.size() / 3]);
    QTest::newRow("damaged inside") << write(QStringLiteral("damaged.pcf.gz"), damaged);
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder.pcf.gz")));
    QTest::newRow("a folder") << dir_.filePath(QStringLiteral("folder.pcf.gz"));
    QTest::newRow("missing") << dir_.filePath(QStringLiteral("none.pcf.gz"));
}

void TestFontFace::damagedFilesOpenNoFace()
{
    QFETCH(QString, path);
    // An empty path means the damaged file was never written, and a face failing on it would prove
    // nothing.
    QVERIFY(!path.isEmpty());
    const FontFace face(library_, path, 16);
    QVERIFY(!face.isOpen());
    QCOMPARE(face.glyphIndex(0x3021), 0u);
}

QTEST_GUILESS_MAIN(TestFontFace)
#include "tst_fontface.moc"
