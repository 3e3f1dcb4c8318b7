// Shows a stop-name display scrolling a 20-character name in a window and
// prints the process's CPU time as a share of one core, with the repaint
// rate. Usage: bench_chimei_scroll [seconds]   (run it under xvfb-run)
#include "controls/chimei/ChimeiCtl_B.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

// User plus system time of the whole process so far, all threads included, so only the difference
// between two calls means anything.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Counts the paint events delivered to the widget it is installed on; those of child widgets do
// not pass through here.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget; true would swallow the paint and stop the
        // drawing being measured.
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Text that is not a number parses as 0 and is raised to 1 second.
    const double seconds = argc > 1 ? std::max(1.0, atof(argv[1])) : 10.0;
    const int warmUpMs = 500;

    ChimeiCtl_B display;
    display.restoreDesign({ { "ForeColor", 8438015 }, { "Appearance", 0 } });
    display.setBackColor(0x202020);
    display.setScrollStartWait(0);
    PaintCounter counter;
    display.installEventFilter(&counter);
    display.show();
    display.SetChimei(QStringLiteral("市立中央総合病院前南口バスターミナル行き"));

    double cpuStart = 0;
    int paintsStart = 0;
    int topStart = 0;
    QElapsedTimer wall;
    // Start-up and the first paints stay out of the figures: the baselines are taken only after
    // the warm-up.
    QTimer::singleShot(warmUpMs, [&] {
        cpuStart = cpuSeconds();
        paintsStart = counter.paints;
        topStart = display.stopDisplayState().value("canvasTop").toInt();
        wall.start();
        // Captures main's locals by reference, which holds because exec() keeps main running until
        // quit().
        QTimer::singleShot(int(seconds * 1000), [&] {
            // Divides by the measured time, since the timer may fire late: 0.15 s of CPU over 10 s
            // gives 1.50 %.
            const double elapsed = wall.nsecsElapsed() / 1e9;
            const double cpu = cpuSeconds() - cpuStart;
            const int top = display.stopDisplayState().value("canvasTop").toInt();
            std::printf("Scrolling a %d-pixel name for %.1f s (Speed %d)\n", display.display().canvasHeight(),
                elapsed, display.speed());
            std::printf(
                "  CPU: %.3f s = %.2f %% of one core   (goal: <= 2 %%)\n", cpu, 100.0 * cpu / elapsed);
            std::printf("  repaints: %.1f per second, canvas moved %d px\n",
                (counter.paints - paintsStart) / elapsed, topStart - top);
            app.quit();
        });
    });
    return app.exec();
}
