// A ticket plug-in drawn with its pictures: nothing is painted outside the
// ticket, each text, box, picture and bar code stays inside its own box, and
// a picture is only ever one of the PNG, JPEG, GIF or BMP files inside the
// plug-in's folder, never the SVG beside them nor the picture a link inside
// the folder points to outside it.
#include "FuzzCheck.h"
#include "core/ticket/TicketPainter.h"
#include "core/ticket/TicketPlugin.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kMargin = 16;
constexpr int kMaxArea = 320 * 240; // larger tickets only take longer
const QRgb kSentinel = qRgb(255, 0, 255);

QTemporaryDir *root = nullptr;
QString plugins;
QList<QImage> allowed; // the pictures that may be drawn, as read

QImage filled(QColor color)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void prepareFolder()
{
    root = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/fuzz-ticket-XXXXXX"));
    plugins = root->filePath(QStringLiteral("plugins"));
    QDir().mkpath(plugins + QStringLiteral("/sub"));
    const struct {
        const char *name;
        const char *format;
        QColor color;
    } pictures[] = {
        { "a.png", "PNG", Qt::red },
        { "c.jpg", "JPEG", Qt::darkYellow },
        { "d.bmp", "BMP", Qt::darkCyan },
        { "sub/e.png", "PNG", Qt::darkMagenta },
    };
    for (const auto &p : pictures) {
        filled(p.color).save(plugins + QLatin1Char('/') + QLatin1String(p.name), p.format, 100);
        allowed << QImage(plugins + QLatin1Char('/') + QLatin1String(p.name))
                       .convertToFormat(QImage::Format_RGB32);
    }
    // A 4 × 4 blue GIF (Qt reads GIF, but does not write it).
    QFile gif(plugins + QStringLiteral("/b.gif"));
    gif.open(QIODevice::WriteOnly);
    gif.write(
        QByteArray::fromHex("474946383961040004008000000000ff0000002c0000000004000400000204848f0905003b"));
    gif.close();
    allowed << QImage(gif.fileName()).convertToFormat(QImage::Format_RGB32);
    // What must never be drawn: an SVG, and a picture outside reached
    // through a link inside.
    QFile svg(plugins + QStringLiteral("/f.svg"));
    svg.open(QIODevice::WriteOnly);
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
              "<rect width=\"4\" height=\"4\" fill=\"#00ff00\"/></svg>");
    svg.close();
    filled(Qt::green).save(root->filePath(QStringLiteral("outside.png")), "PNG");
    ::symlink("../outside.png", QFile::encodeName(plugins + QStringLiteral("/g.png")).constData());
    ::symlink("..", QFile::encodeName(plugins + QStringLiteral("/up")).constData());
}

// Every pixel that is not the sentinel lies inside `box`.
bool inkWithin(const QImage &canvas, const QRect &box)
{
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if ((line[x] | 0xFF000000) != kSentinel && !box.contains(x - kMargin, y - kMargin))
                return false;
    }
    return true;
}

QImage draw(const ticket::TicketPlugin &plugin)
{
    QImage canvas(
        plugin.info.PrevWidth + 2 * kMargin, plugin.info.PrevHeight + 2 * kMargin, QImage::Format_RGB32);
    canvas.fill(kSentinel);
    QPainter painter(&canvas);
    painter.translate(kMargin, kMargin);
    ticket::drawTicket(plugin, painter,
        { QStringLiteral("市役所前"), QStringLiteral("2026/12/29"), QStringLiteral("08:05:09"), 12, 3, 3,
            QStringLiteral("山の手バス") });
    painter.end();
    return canvas;
}

std::optional<QRect> boxOf(const ticket::Element &element)
{
    if (const auto *e = std::get_if<ticket::TextElement>(&element))
        return e->box;
    if (const auto *e = std::get_if<ticket::RectElement>(&element))
        return e->box;
    if (const auto *e = std::get_if<ticket::PictureElement>(&element))
        return e->box;
    if (const auto *e = std::get_if<ticket::BarcodeElement>(&element))
        return e->box;
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    // Ended at exit, with the font caches it holds, before the leak check
    // and before what Qt made for it.
    std::atexit([] { delete app; });
    prepareFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const ticket::PluginRead read
        = ticket::parseTicketPlugin(QByteArray::fromRawData(data, int(size)), plugins);
    if (!read.ok())
        return 0;
    const ticket::TicketPlugin &plugin = *read.plugin;
    if (plugin.info.PrevWidth * plugin.info.PrevHeight > kMaxArea || plugin.elements.size() > 24)
        return 0;
    const QRect ticketRect(0, 0, plugin.info.PrevWidth, plugin.info.PrevHeight);
    for (const ticket::Element &element : plugin.elements)
        if (const auto *picture = std::get_if<ticket::PictureElement>(&element);
            picture && !picture->image.isNull())
            FUZZ_CHECK(allowed.contains(picture->image.convertToFormat(QImage::Format_RGB32)));
    FUZZ_CHECK(inkWithin(draw(plugin), ticketRect));
    for (const ticket::Element &element : plugin.elements) {
        const std::optional<QRect> box = boxOf(element);
        if (!box)
            continue;
        ticket::TicketPlugin alone = plugin;
        alone.elements = { element };
        FUZZ_CHECK(inkWithin(draw(alone), box->normalized() & ticketRect));
    }
    return 0;
}
