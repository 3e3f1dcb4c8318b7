/*
 * Draws ticket plug-ins into images in memory and checks the pixels, or reads the bar codes back
 * with a decoder. A plug-in comes from a sample file, from JSON text, or from a file written to a
 * temporary folder when a picture has to lie beside it. It is then drawn with fixed ticket fields
 * on white, and the tests measure where something other than white appeared. The expected boxes
 * are therefore exact pixel positions, and blank paper is the sign that an element was left out.
 */
#include "core/ticket/Barcode.h"
#include "core/ticket/TicketPainter.h"
#include "core/ticket/TicketPlugin.h"
#include "support/BarcodeReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSamples = QStringLiteral(MICHIKAZE_TICKET_SAMPLES);

// Ends the whole run through qFatal when the plug-in cannot be read. A test that gets past this
// call and then finds a white ticket knows that the element was dropped while drawing, not that
// the plug-in was rejected.
ticket::TicketPlugin load(const QString &path)
{
    const ticket::PluginRead read = ticket::readTicketPlugin(path);
    if (!read.ok())
        qFatal("%s: %s", qPrintable(path), qPrintable(read.error));
    return *read.plugin;
}

// Like load(), but for plug-ins that need no file beside them; unreadable JSON ends the run.
ticket::TicketPlugin parse(const QByteArray &json)
{
    const ticket::PluginRead read = ticket::parseTicketPlugin(json, QString());
    if (!read.ok())
        qFatal("%s", qPrintable(read.error));
    return *read.plugin;
}

// A plug-in of one element in a ticket of `width` × `height`.
QByteArray single(const QByteArray &element, int width = 240, int height = 120)
{
    // The element text is pasted in as it is, so a caller can pass several elements separated by
    // commas, and has to escape whatever JSON does not allow in a string.
    return "{\"format\": \"michikaze-ticket\", \"version\": 1, \"info\": {\"PrevWidth\": "
        + QByteArray::number(width) + ", \"PrevHeight\": " + QByteArray::number(height) + "}, \"elements\": ["
        + element + "]}";
}

// Only the ticket number and the route vary between tests. The expected texts come from these
// values: route 12 and number 7 read as 00120007 when each is padded to four digits.
ticket::TicketFields fields(qint16 seiri = 7, qint32 route = 12)
{
    return { QStringLiteral("市役所前"), QStringLiteral("12-31-2008"), QStringLiteral("08:05:09"), route,
        seiri, 3, QStringLiteral("山の手バス") };
}

// The ticket as the preview holds it: white, at the screen's pixel ratio.
QImage render(const ticket::TicketPlugin &plugin, const ticket::TicketFields &f, qreal ratio = 1)
{
    // The image has ticket size times ratio pixels, while the painter keeps counting in ticket
    // units because the ratio is set on the image. At 1.5 a ticket of 240 × 120 becomes 360 × 180
    // pixels. Functions that look at pixels count the larger number.
    QImage image(
        QSize(plugin.info.PrevWidth, plugin.info.PrevHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined content, so without the fill the search for ink would find chance
    // pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    ticket::drawTicket(plugin, painter, f);
    return image;
}

// The bounding box of the non-white pixels inside `area`.
QRect ink(const QImage &image, const QRect &area)
{
    // Starts as a null rectangle, which a union ignores. If nothing is found it stays null, and
    // isEmpty() tells the caller so.
    QRect box;
    // QRect's bottom() and right() are the last pixels inside, hence <=. The area has to lie
    // within the image, as pixel() has no valid answer outside. Any shade other than pure white
    // counts, so the soft edge of a letter widens the box.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool allWhite(const QImage &image)
{
    return ink(image, image.rect()).isEmpty();
}

} // namespace

class TestTicketDrawing : public QObject {
    Q_OBJECT
private slots:
    // When this check fails, Qt Test runs none of the other tests, so a missing library shows up
    // as one clear message instead of a row of unread bar codes.
    void initTestCase() { QVERIFY2(ticket::barcodeLibraryAvailable(), "zint (libzint) is not installed"); }

    void sampleBarCodeReadsBack_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("normal screen") << qreal(1);
        QTest::newRow("high-density screen") << qreal(2);
    }
    void sampleBarCodeReadsBack()
    {
        QFETCH(qreal, ratio);
        const ticket::TicketPlugin plugin = load(kSamples + "/ticket-barcode.4SP");
        // The list must hold exactly one symbol. Route and number take three digits each: 12 and 7
        // give 012007, and below 305 and 45 give 305045.
        QCOMPARE(
            testbarcode::decode(render(plugin, fields(7, 12), ratio)), QStringList { "CODE-128:012007" });
        QCOMPARE(
            testbarcode::decode(render(plugin, fields(45, 305), ratio)), QStringList { "CODE-128:305045" });
    }

    void symbologies_data()
    {
        // The first two columns go into the plug-in; "read" is the decoder's answer, the name of
        // the code type, a colon and the text.
        QTest::addColumn<QByteArray>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("read");
        QTest::newRow("Code 128") << QByteArray("code128") << QByteArray("R{route}-{seiri:03}")
                                  << "CODE-128:R12-007";
        // Interleaved 2 of 5 encodes digits in pairs and so needs an even number of them; padding
        // both values to four digits gives eight.
        QTest::newRow("Interleaved 2 of 5")
            << QByteArray("itf") << QByteArray("{route:04}{seiri:04}") << "I2/5:00120007";
        // The start and stop letters A and B are part of the data here, and the decoder hands them
        // back with the digits.
        QTest::newRow("NW-7") << QByteArray("nw7") << QByteArray("A{route:03}{seiri:03}B")
                              << "Codabar:A012007B";
        QTest::newRow("QR Code") << QByteArray("qr") << QByteArray("{stop} {route}-{seiri}")
                                 << "QR-Code:市役所前 12-7";
    }
    void symbologies()
    {
        QFETCH(QByteArray, symbology);
        QFETCH(QByteArray, data);
        QFETCH(QString, read);
        const ticket::TicketPlugin plugin
            = parse(single("{\"type\": \"barcode\", \"x\": 10, \"y\": 10, \"w\": 220, "
                           "\"h\": 100, \"symbology\": \""
                + symbology + "\", \"data\": \"" + data + "\"}"));
        QCOMPARE(testbarcode::decode(render(plugin, fields())), QStringList { read });
    }

    // Whole pixels per module: a bar code is only bars and background, at
    // any pixel ratio.
    void barsAreCrisp_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1") << qreal(1);
        QTest::newRow("1.5") << qreal(1.5);
        QTest::newRow("2") << qreal(2);
    }
    void barsAreCrisp()
    {
        QFETCH(qreal, ratio);
        for (const char *symbology : { "code128", "qr" }) {
            // Position and size are odd on purpose for the check: at ratio 1.5 the left edge, 7,
            // falls on pixel 10.5. A code merely stretched into this box would get grey edges or
            // bars of uneven width.
            const ticket::TicketPlugin plugin = parse(
                single("{\"type\": \"barcode\", \"x\": 7, \"y\": 5, \"w\": 201, \"h\": 97, \"symbology\": \""
                    + QByteArray(symbology) + "\", \"data\": \"012007\"}"));
            const QImage image = render(plugin, fields(), ratio);
            int bars = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    // A bar edge between two pixels, or smoothing while scaling, would leave a
                    // grey pixel and fail here.
                    QVERIFY2(p == qRgb(255, 255, 255) || p == qRgb(0, 0, 0), symbology);
                    bars += p == qRgb(0, 0, 0);
                }
            // An all-white image would pass the colour check and has one single run, too few for
            // the two removals below.
            QVERIFY(bars > 0);
            // Every bar and space of the middle row is a whole number of modules.
            QVector<int> runs { 1 };
            const int y = image.height() / 2;
            // Counts the lengths of equal neighbours along the row, beginning with 1 for the pixel
            // at x = 0. Two white, two black, one white and two black pixels give 2, 2, 1, 2.
            for (int x = 1; x < image.width(); ++x) {
                if (image.pixel(x, y) == image.pixel(x - 1, y))
                    ++runs.last();
                else
                    runs << 1;
            }
            runs.removeFirst(); // the white before the code
            runs.removeLast(); // and after it
            // The narrowest run stands for one module, which assumes that the row has a bar or
            // space of that width. With a narrowest run of 2, runs of 4 and 6 pass, and one of 5
            // fails because 5 % 2 is 1.
            const int module = *std::min_element(runs.begin(), runs.end());
            for (int run : runs)
                QVERIFY2(run % module == 0,
                    qPrintable(QStringLiteral("%1 %2: run %3, module %4")
                                   .arg(QLatin1String(symbology))
                                   .arg(ratio)
                                   .arg(run)
                                   .arg(module)));
        }
    }

    void ticketNumberAppears()
    {
        const ticket::TicketPlugin plugin = load(kSamples + "/ticket-plain.4SP");
        const QRect numberBox(90, 2, 104, 58); // as the sample places "{seiri}"
        // Both images are drawn at ratio 1, so the box in ticket units can be used directly on
        // their pixels. They differ in the ticket number alone.
        const QImage one = render(plugin, fields(7));
        const QImage three = render(plugin, fields(123));
        const QRect oneInk = ink(one, numberBox);
        const QRect threeInk = ink(three, numberBox);
        QVERIFY(!oneInk.isEmpty());
        // Right-aligned, three digits reach further left than one; each
        // stands taller than the small print around it.
        QVERIFY(threeInk.width() > 2 * oneInk.width());
        QCOMPARE(threeInk.right(), oneInk.right());
        QVERIFY(oneInk.height() >= 30);
        // Nothing but the number changes.
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                if (!numberBox.contains(x, y))
                    QCOMPARE(one.pixel(x, y), three.pixel(x, y));
    }

    void nothingOutsideTheTicket()
    {
        // Each element runs past the 160 × 90 ticket. The filled box reaches from -40 to 360 and
        // so covers the whole ticket, which lets the test check both that nothing leaks out and
        // that nothing is missing inside.
        const ticket::TicketPlugin plugin = parse(single(
            "{\"type\": \"rect\", \"x\": -40, \"y\": -40, \"w\": 400, \"h\": 400, \"outline\": \"#ff0000\", "
            "\"fill\": \"#00ff00\", \"width\": 9},"
            "{\"type\": \"line\", \"x1\": -100, \"y1\": 60, \"x2\": 500, \"y2\": 60, \"width\": 20},"
            "{\"type\": \"text\", \"x\": 100, \"y\": 50, \"w\": 900, \"h\": 200, \"text\": "
            "\"はみ出す{stop}{stop}\", "
            "\"size\": 60},"
            "{\"type\": \"text\", \"x\": 150, \"y\": -20, \"w\": 40, \"h\": 900, \"text\": "
            "\"縦書き（{stop}）\", "
            "\"size\": 30, \"vertical\": true},"
            "{\"type\": \"barcode\", \"x\": 100, \"y\": 80, \"w\": 400, \"h\": 100, \"symbology\": \"qr\", "
            "\"data\": \"{stop}\"}",
            160, 90));
        for (qreal ratio : { 1.0, 2.0 }) {
            QImage canvas(QSize(400, 300) * ratio, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(ratio);
            // No element uses this colour, so a pixel that still has it was not drawn on.
            const QRgb sentinel = qRgb(255, 0, 255);
            canvas.fill(sentinel);
            QPainter painter(&canvas);
            ticket::drawTicket(plugin, painter, fields());
            // The painter has to let go of the canvas before its pixels are read.
            painter.end();
            // Counted in image pixels, unlike the painter's units: 160 × 90 at ratio 1, 320 × 180
            // at ratio 2.
            const QRect ticket(QPoint(0, 0), QSize(160, 90) * ratio);
            int inside = 0;
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x) {
                    if (ticket.contains(x, y))
                        inside += canvas.pixel(x, y) != sentinel;
                    else
                        QCOMPARE(canvas.pixel(x, y), sentinel);
                }
            // Clipping must not cut too much either: at ratio 1 all 14400 pixels of the ticket
            // have to be painted, up to its edges.
            QCOMPARE(inside, ticket.width() * ticket.height());
        }
    }

    void whatCannotBeDrawnIsLeftOut_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::newRow("missing picture") << QByteArray(
            "{\"type\": \"picture\", \"x\": 0, \"y\": 0, \"w\": 50, \"h\": 50, \"file\": \"missing.png\"}");
        // The test does save a picture at this place, so a blank ticket means that the path was
        // refused, not that the file was absent.
        QTest::newRow("picture outside the plug-in's folder") << QByteArray(
            "{\"type\": \"picture\", \"x\": 0, \"y\": 0, \"w\": 50, \"h\": 50, \"file\": \"../logo.png\"}");
        // This code type holds digits only, and the stop name is Japanese text.
        QTest::newRow("letters in Interleaved 2 of 5")
            << QByteArray("{\"type\": \"barcode\", \"x\": 0, \"y\": 0, \"w\": 200, \"h\": 50, \"symbology\": "
                          "\"itf\", \"data\": "
                          "\"{stop}\"}");
        // The data comes out as a bare 7, without the letters that must enclose it.
        QTest::newRow("NW-7 without start and stop")
            << QByteArray("{\"type\": \"barcode\", \"x\": 0, \"y\": 0, \"w\": 200, \"h\": 50, \"symbology\": "
                          "\"nw7\", \"data\": "
                          "\"{seiri}\"}");
        QTest::newRow("empty bar-code data") << QByteArray(
            "{\"type\": \"barcode\", \"x\": 0, \"y\": 0, \"w\": 200, \"h\": 50, \"data\": \"{company:0}\"}");
    }
    void whatCannotBeDrawnIsLeftOut()
    {
        QFETCH(QByteArray, element);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("plugins")));
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(dir.filePath("logo.png"))); // beside the folder, not in it
        QFile file(dir.filePath("plugins/t.4SP"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(single(element));
        // Closing writes out what is still buffered; load() opens the file anew by its name.
        file.close();
        ticket::TicketFields f = fields();
        // Leaves the row that uses the company with nothing to encode; the other rows do not use
        // this field.
        f.company.clear();
        QVERIFY(allWhite(render(load(file.fileName()), f)));
    }

    // An outline wider than half its box fills the box and stops at its edge.
    void thickOutlineStaysInItsBox()
    {
        const ticket::TicketPlugin plugin
            = parse(single("{\"type\": \"rect\", \"x\": 20, \"y\": 60, \"w\": 100, \"h\": 3, \"width\": 5}"));
        const QImage image = render(plugin, fields());
        // The box covers y 60 to 62. A stroke of 5 drawn inwards at full width would reach down to
        // y 64 from the upper edge and up to y 58 from the lower one.
        QCOMPARE(ink(image, image.rect()), QRect(20, 60, 100, 3));
    }

    void boxesAndLines()
    {
        const ticket::TicketPlugin plugin = parse(
            single("{\"type\": \"rect\", \"x\": 10, \"y\": 10, \"w\": 50, \"h\": 30, \"width\": 3},"
                   "{\"type\": \"rect\", \"x\": 100, \"y\": 10, \"w\": 20, \"h\": 20, \"outline\": null, "
                   "\"fill\": \"#ff0000\"},"
                   "{\"type\": \"line\", \"x1\": 0, \"y1\": 100, \"x2\": 239, \"y2\": 100, \"color\": "
                   "\"#0000ff\"}"));
        const QImage image = render(plugin, fields());
        // The outline lies inside its box, as wide as asked; the box is not filled.
        QCOMPARE(ink(image, QRect(0, 0, 80, 50)), QRect(10, 10, 50, 30));
        // The box covers x 10 to 59 and y 10 to 39, with an outline of 3. So 12 is the last
        // outline pixel at the upper left, 13 the first inside, and 57, 37 the first of the
        // outline at the lower right.
        QCOMPARE(image.pixel(12, 12), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(13, 13), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(57, 37), qRgb(0, 0, 0));
        // With the outline set to null the fill alone has to cover the full box, x 100 to 119.
        QCOMPARE(ink(image, QRect(90, 0, 50, 50)), QRect(100, 10, 20, 20));
        QCOMPARE(image.pixel(110, 20), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(120, 100), qRgb(0, 0, 255));
        // A line ends before its end point, as a pen's stroke does on Windows.
        QCOMPARE(ink(image, QRect(0, 60, 240, 60)), QRect(0, 100, 239, 1));
    }

    void verticalWriting()
    {
        const ticket::TicketPlugin plugin = parse(
            single("{\"type\": \"text\", \"x\": 100, \"y\": 0, \"w\": 40, \"h\": 120, \"text\": \"{stop}\", "
                   "\"size\": 20, \"vertical\": true, \"align\": \"center\"},"
                   "{\"type\": \"text\", \"x\": 0, \"y\": 0, \"w\": 100, \"h\": 40, \"text\": \"{stop}\", "
                   "\"size\": 20}"));
        const QImage image = render(plugin, fields());
        // The two texts have boxes side by side, x 0 to 99 and 100 to 139, so the ink of each can
        // be measured separately.
        const QRect column = ink(image, QRect(100, 0, 40, 120));
        const QRect row = ink(image, QRect(0, 0, 100, 40));
        // Four characters one under the other, centred in the box: as tall
        // as the row of the same text is wide.
        QVERIFY(column.height() > 3 * column.width());
        QVERIFY(row.width() > 3 * row.height());
        // Glyphs do not fill their cells equally in both directions, so the lengths may differ by
        // a few pixels. The centre below is compared with 120, the middle of a box 40 wide that
        // starts at 100.
        QVERIFY(qAbs(column.height() - row.width()) <= 6);
        QVERIFY(qAbs(column.center().x() - 120) <= 2);
    }

    // What a picture element may read: the four picture formats, by their
    // content, from a file that really lies in the plug-in's folder.
    void picturesReadOnlyFromInside_data()
    {
        // "kind" says what the test puts on the disk and "file" what the plug-in asks for. They
        // are separate so that content and name can disagree.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("PNG") << "png"
                             << "logo.png" << true;
        QTest::newRow("JPEG") << "jpeg"
                              << "logo.jpg" << true;
        QTest::newRow("GIF") << "gif"
                             << "logo.gif" << true;
        QTest::newRow("BMP") << "bmp"
                             << "logo.bmp" << true;
        QTest::newRow("BMP content under a PNG name") << "bmp"
                                                      << "logo.png" << true;
        QTest::newRow("in a folder below") << "png"
                                           << "pictures/logo.png" << true;
        QTest::newRow("link to a file inside") << "link-inside"
                                               << "alias.png" << true;
        QTest::newRow("SVG") << "svg"
                             << "logo.svg" << false;
        QTest::newRow("SVG under a PNG name") << "svg"
                                              << "logo.png" << false;
        QTest::newRow("link to a file outside") << "link-outside"
                                                << "alias.png" << false;
        QTest::newRow("folder linked to outside") << "folder-link-outside"
                                                  << "out/logo.png" << false;
        // Opening a FIFO for reading normally waits until someone writes to it, and here nobody
        // does.
        QTest::newRow("FIFO") << "fifo"
                              << "logo.png" << false;
        QTest::newRow("link to a FIFO") << "link-fifo"
                                        << "alias.png" << false;
        QTest::newRow("link loop") << "loop"
                                   << "alias.png" << false;
        // A NUL ends the name for the system, not for Qt's checks.
        QTest::newRow("NUL before a way out")
            << "folder-link-outside" << QString::fromUtf16(u"out/logo.png\0x", 14) << false;
    }
    void picturesReadOnlyFromInside()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(bool, drawn);
        QTemporaryDir dir;
        // The plug-in lies in "plugins" and the forbidden picture in "elsewhere" next to it, both
        // under one temporary folder that is removed at the end.
        const QString plugins = dir.filePath("plugins");
        QVERIFY(QDir().mkpath(plugins + "/pictures"));
        QVERIFY(QDir().mkpath(dir.filePath("elsewhere")));
        QImage logo(4, 4, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        const QString outside = dir.filePath("elsewhere/logo.png");
        // A valid picture, so the rows that lead here fail to draw because of where it lies and
        // not because it cannot be read.
        QVERIFY(logo.save(outside));
        const QString target = plugins + '/' + file;
        const QByteArray link = QFile::encodeName(target);
        if (kind == "png" || kind == "jpeg" || kind == "gif" || kind == "bmp") {
            if (kind == "gif") {
                // Qt reads GIF but does not write it: a 4 × 4 blue picture of one colour.
                const QByteArray gif = QByteArray::fromHex(
                    "474946383961040004008000000000ff0000002c0000000004000400000204848f0905003b");
                QFile out(target);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(gif);
            } else {
                // The format is passed explicitly, so the name does not decide it: kind "bmp" with
                // logo.png writes BMP data under a PNG name. Quality 100 keeps the JPEG close to
                // pure blue.
                QVERIFY(logo.save(target, kind.toLatin1().constData(), 100));
            }
        } else if (kind == "svg") {
            // A picture format that reads other files: here one outside the folder.
            QFile out(target);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // The blue box makes the drawing visible even to a reader that ignores the linked
            // picture, so any use of the SVG shows up as ink.
            out.write(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                "width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\" fill=\"#0000ff\"/>"
                "<image width=\"4\" height=\"4\" xlink:href=\"file://"
                + QFile::encodeName(outside) + "\"/></svg>");
        } else if (kind == "link-inside") {
            QVERIFY(logo.save(plugins + "/pictures/logo.png"));
            // A relative target is resolved from the folder of the link, here "plugins", so this
            // one stays inside.
            QCOMPARE(::symlink("pictures/logo.png", link.constData()), 0);
        } else if (kind == "link-outside") {
            QCOMPARE(::symlink(QFile::encodeName(outside).constData(), link.constData()), 0);
        } else if (kind == "folder-link-outside") {
            // The folder is the link here, so "out/logo.png" looks like a path inside until the
            // links are followed.
            QCOMPARE(::symlink(QFile::encodeName(dir.filePath("elsewhere")).constData(),
                         QFile::encodeName(plugins + "/out").constData()),
                0);
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(link.constData(), 0600), 0);
        } else if (kind == "link-fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(plugins + "/pipe").constData(), 0600), 0);
            QCOMPARE(::symlink("pipe", link.constData()), 0);
        } else if (kind == "loop") {
            // The link names itself, so following it never arrives at a file and the system
            // reports an error.
            QCOMPARE(::symlink("alias.png", link.constData()), 0);
        }
        QFile plugin(plugins + "/t.4SP");
        QVERIFY(plugin.open(QIODevice::WriteOnly));
        // JSON allows no raw NUL in a string, so it is written as an escape and becomes a NUL
        // again when the plug-in is parsed.
        plugin.write(single("{\"type\": \"picture\", \"x\": 10, \"y\": 20, \"w\": 40, \"h\": 30, \"file\": \""
            + file.toUtf8().replace('\0', "\\u0000") + "\"}"));
        plugin.close();
        // The time covers reading the plug-in as well as drawing it, so it does not matter at
        // which of the two steps a picture is opened.
        QElapsedTimer clock;
        clock.start();
        const QImage image = render(load(plugin.fileName()), fields());
        QVERIFY2(clock.elapsed() < 5000, "reading the picture waited");
        if (drawn) {
            // The 4 × 4 picture fills the box of 40 × 30 completely, so it is stretched without
            // keeping its proportions.
            QCOMPARE(ink(image, image.rect()), QRect(10, 20, 40, 30));
            const QRgb middle = image.pixel(30, 35);
            // The limits leave room for JPEG, which does not give back the exact colour.
            QVERIFY2(qBlue(middle) > 200 && qRed(middle) < 60 && qGreen(middle) < 60, "not the blue picture");
        } else {
            QVERIFY(allWhite(image));
        }
    }

    void pictureBesideThePlugin()
    {
        QTemporaryDir dir;
        QImage logo(4, 4, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QVERIFY(logo.save(dir.filePath("logo.png")));
        QFile file(dir.filePath("t.4SP"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(single(
            "{\"type\": \"picture\", \"x\": 10, \"y\": 20, \"w\": 40, \"h\": 30, \"file\": \"logo.png\"}"));
        file.close();
        const QImage image = render(load(file.fileName()), fields());
        QCOMPARE(ink(image, image.rect()), QRect(10, 20, 40, 30));
        // PNG loses nothing, so the colour at the middle of the box can be compared exactly.
        QCOMPARE(image.pixel(30, 35), qRgb(0, 0, 255));
    }
};

// Drawing text on an image needs the fonts of a GUI application object, which this macro creates.
QTEST_MAIN(TestTicketDrawing)
#include "tst_ticket_drawing.moc"
