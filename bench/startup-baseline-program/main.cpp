// The yardstick of bench/startup: a bare Qt Widgets program with the
// simulator's two windows (the panel window's size without a frame, the
// control panel's as a tool window titled "集中操作盤"), each with one label
// of Japanese text so that a font is matched too. It ends exactly as
// `michikaze --quit-after-show` does: at once, without teardown, as soon as
// both windows have had their first paint.
//
// With `--peak-memory MS` it is bench/peak-memory's floor instead: MS ms
// after that paint it prints its VmHWM as the simulator does, then ends.
#include "app/FirstPaint.h"
#include "app/PeakMemory.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

void addLabel(QWidget &window, const QString &text)
{
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(text, &window));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget panel(nullptr, Qt::Window | Qt::FramelessWindowHint);
    panel.setFixedSize(564, 234);
    addLabel(panel, QStringLiteral("市民病院東口"));
    QWidget control(nullptr, Qt::Window | Qt::Tool);
    control.setWindowTitle(QStringLiteral("集中操作盤"));
    control.setFixedSize(353, 173);
    addLabel(control, QStringLiteral("系統選別中"));
    const int peakAfterMs
        = argc == 3 && QByteArray(argv[1]) == "--peak-memory" ? QByteArray(argv[2]).toInt() : -1;
    new FirstPaint(
        { &panel, &control },
        [peakAfterMs]() {
            if (peakAfterMs < 0)
                quitAtOnce();
            QTimer::singleShot(peakAfterMs, []() {
                printPeakMemory("startup-baseline");
                quitAtOnce();
            });
        },
        &app);
    control.show();
    panel.show();
    return app.exec();
}
