// The yardstick of bench/startup: a bare Qt Widgets program with the
// simulator's two windows (the panel window's size without a frame, the
// control panel's as a tool window titled "集中操作盤"), each with one label
// of Japanese text so that a font is matched too. It ends exactly as
// `michikaze --quit-after-show` does: at once, without teardown, as soon as
// both windows have had their first paint.
#include "app/FirstPaint.h"

#include <QApplication>
#include <QLabel>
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
    new FirstPaint({ &panel, &control }, quitAtOnce, &app);
    control.show();
    panel.show();
    return app.exec();
}
