// Times the drawing step of showing a stop with the ticket preview on: the
// picture cleared to white and the plug-in's ticket drawn into it (texts,
// lines, the bar code encoded by zint). The baseline is the same step with
// the preview off, which only clears the picture. Runs are interleaved
// pairs, alternating which goes first. Usage: bench_ticket_draw [runs]
#include "core/ticket/TicketLibrary.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, int p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * size_t(p) / 100)];
}

struct Step {
    QString plugin; // empty: the preview is off
    qreal ratio;
    QImage image;
    int stop = 0;

    double run()
    {
        QElapsedTimer timer;
        timer.start();
        image.fill(Qt::white);
        if (!plugin.isEmpty()) {
            QPainter painter(&image);
            // A different stop each time, so nothing is drawn from a previous result.
            ++stop;
            ticketlib::Mizore_DrawSeiriken(plugin, painter, QStringLiteral("市立中央病院前"),
                QStringLiteral("12-31-2008"), QStringLiteral("08:05:09"), 305, qint16(stop % 150 + 1),
                qint16(stop % 300 + 1), 1);
        }
        return timer.nsecsElapsed() / 1e6;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    std::printf("Ticket drawing step, %d interleaved pairs (goal: median <= 2 ms)\n", runs);
    for (const char *name : { "ticket-plain.4SP", "ticket-barcode.4SP" }) {
        const QString path = QStringLiteral(MICHIKAZE_TICKET_SAMPLES "/") + QLatin1String(name);
        PlgInfo info;
        if (!ticketlib::Mizore_GetPlgInfo(path, info)) {
            std::fprintf(stderr, "%s is not a usable plug-in\n", qPrintable(path));
            return 1;
        }
        for (qreal ratio : { 1.0, 2.0 }) {
            QImage image(QSize(info.PrevWidth, info.PrevHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            Step drawn { path, ratio, image };
            Step cleared { QString(), ratio, image };
            const double first = drawn.run(); // fonts and zint opened
            std::vector<double> a, b, ratios;
            for (int i = 0; i < runs; ++i) {
                double ta, tb;
                if (i % 2) {
                    ta = drawn.run();
                    tb = cleared.run();
                } else {
                    tb = cleared.run();
                    ta = drawn.run();
                }
                a.push_back(ta);
                b.push_back(tb);
                ratios.push_back(ta / std::max(tb, 1e-6));
            }
            std::printf(
                "  %-20s pixel ratio %.0f: drawn median %.3f ms (p95 %.3f, first %.3f)   cleared only %.3f ms"
                "   drawn/cleared %.1f (p10 %.1f, p90 %.1f)\n",
                name, ratio, median(a), percentile(a, 95), first, median(b), median(ratios),
                percentile(ratios, 10), percentile(ratios, 90));
        }
    }
    return 0;
}
