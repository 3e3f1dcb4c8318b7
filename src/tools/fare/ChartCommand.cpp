/*
 * Draws the fares of one fare data file as a picture, in the format that the suffix of the output
 * name picks. runChart settles the suffix before it reads the input, turns away a file whose
 * records cannot be charted, builds one ChartPicture and passes it to one of three painters. The
 * painters take any QIODevice, so they draw into a buffer in memory, and only a picture that was
 * painted to the end goes on to console::writeFile.
 */
#include "ChartCommand.h"

#include "Console.h"
#include "core/fare/ChartPicture.h"
#include "core/fare/Hy3Reader.h"
#include "core/files/SafeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

// A4 in millimetres, with the margin a printer leaves.
constexpr double kA4Short = 210;
constexpr double kA4Long = 297;
constexpr double kMarginMm = 10;
constexpr int kPdfResolution = 1200;
// The PNG at 200 dots per inch of A4, sharp on screen and in print.
constexpr double kPngDotsPerMm = 200 / 25.4;

// Only a strictly wider picture lies on its side; a square one is portrait.
bool landscape(const ChartPicture &chart)
{
    return chart.size().width() > chart.size().height();
}

bool paintPdf(QIODevice &device, const ChartPicture &chart)
{
    QPdfWriter pdf(&device);
    pdf.setResolution(kPdfResolution);
    pdf.setTitle(chart.title());
    pdf.setCreator(QStringLiteral("michikaze-fare"));
    // Page size, orientation and margins are set before the painter begins, because pdf.width()
    // and pdf.height() below give the area inside those margins in dots.
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(landscape(chart) ? QPageLayout::Landscape : QPageLayout::Portrait);
    pdf.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    chart.paint(painter, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
    return painter.end();
}

QSizeF pageMm(const ChartPicture &chart)
{
    return landscape(chart) ? QSizeF(kA4Long, kA4Short) : QSizeF(kA4Short, kA4Long);
}

bool paintSvg(QIODevice &device, const ChartPicture &chart)
{
    // One SVG unit a drawing unit, so the file is as big as the picture and
    // scales freely.
    const QSizeF own = chart.size();
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setTitle(chart.title());
    svg.setDescription(QStringLiteral("michikaze-fare"));
    // The size is rounded to whole units, while the view box keeps the exact size that the chart
    // is painted in.
    svg.setSize(own.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), own));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    chart.paint(painter, QRectF(QPointF(0, 0), own));
    return painter.end();
}

bool paintPng(QIODevice &device, const ChartPicture &chart)
{
    // The picture is fitted into the page less its margins, keeping its proportions. A chart of
    // 554 by 190 units is landscape and gets 277 by 190 mm: the scale is min(0.5, 1) = 0.5 mm a
    // unit, so the image is 2181 by 748 pixels.
    const QSizeF mm = pageMm(chart) - QSizeF(2 * kMarginMm, 2 * kMarginMm);
    const QSizeF own = chart.size();
    const double scale = std::min(mm.width() / own.width(), mm.height() / own.height());
    const QSize pixels = (own * scale * kPngDotsPerMm).toSize();
    QImage image(pixels, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the background is filled before the chart is
    // drawn.
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(kPngDotsPerMm * 1000));
    image.setDotsPerMeterY(int(kPngDotsPerMm * 1000));
    QPainter painter(&image);
    chart.paint(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image.save(&device, "PNG");
}

} // namespace

int runChart(const QString &path, const QString &outPath, const QString &route)
{
    const QString suffix = QFileInfo(outPath).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("svg") && suffix != QLatin1String("png")) {
        console::message(QStringLiteral("%1: the chart is written as .pdf, .svg or .png").arg(outPath));
        return console::kExitUsage;
    }
    const auto file = hy3::readFile(path);
    if (!file) {
        console::message(QStringLiteral("%1: %2").arg(path, file.error().description()));
        return console::kExitFailed;
    }
    if (file->records.isEmpty() || file->exceedsTable() || file->truncated) {
        console::message(
            QStringLiteral("%1: not a fare data file the simulator reads (see michikaze-fare check); "
                           "nothing written")
                .arg(path));
        return console::kExitFailed;
    }
    const ChartPicture chart(file->records, route);
    // This is a note and no failure: drawing goes on and the exit status stays that of the write.
    if (!chart.triangular())
        console::message(
            QStringLiteral("%1: the fares cannot be drawn as a triangular chart; drawn by ticket number")
                .arg(path));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    bool painted = false;
    if (suffix == QLatin1String("pdf"))
        painted = paintPdf(out, chart);
    else if (suffix == QLatin1String("svg"))
        painted = paintSvg(out, chart);
    else
        painted = paintPng(out, chart);
    if (!painted) {
        console::message(QStringLiteral("%1: cannot draw the chart; nothing written").arg(outPath));
        return console::kExitFailed;
    }
    // Drawn in memory first, so that a failure leaves no half picture.
    return console::writeFile(outPath, out.data()) ? console::kExitOk : console::kExitFailed;
}
