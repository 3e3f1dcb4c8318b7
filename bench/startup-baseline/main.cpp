// Shows two plain windows the size of the panel window and the control panel
// and exits 0 as soon as both are on screen and painted: the least any Qt
// Widgets program with two windows takes to start.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

int g_painted = 0;

class PaintedWindow : public QWidget {
public:
    PaintedWindow(QSize size, Qt::WindowFlags flags)
        : QWidget(nullptr, flags)
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (painted_)
            return;
        painted_ = true;
        if (++g_painted == 2)
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PaintedWindow panel(QSize(564, 234), Qt::Window | Qt::FramelessWindowHint);
    PaintedWindow control(QSize(353, 173), Qt::Window | Qt::Tool);
    control.show();
    panel.show();
    return app.exec();
}
