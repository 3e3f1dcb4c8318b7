// The yardstick of bench/device-look: a bare Qt Widgets program, full screen
// and black like the fare display in full screen, with one child where the
// stop-name display would be at the fitting zoom. The child shows a picture
// drawn once at that size and moves it up by a dot row (two design pixels)
// 32 times a second, as a scrolling name moves at the default speed,
// repainting only itself. Runs until killed.
#include "core/chimei/ChimeiGeometry.h"
#include "core/panel/PanelLayout.h"
#include "core/panel/PanelZoom.h"
#include "core/units/Twips.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

class Scroller : public QWidget {
public:
    Scroller(QWidget *parent, double zoom)
        : QWidget(parent)
        , zoom_(zoom)
        , picture_(panelzoom::size(QSize(chimei::kCanvasWidth, 640), zoom), QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Stripes, so that every step changes what shows.
        for (int y = 0; y < picture_.height(); ++y)
            for (int x = 0; x < picture_.width(); ++x)
                picture_.setPixelColor(
                    x, y, (x / 12 + y / 12) % 2 ? QColor(255, 192, 128) : QColor(32, 32, 32));
    }
    void step()
    {
        top_ = (top_ + int(2 * zoom_)) % picture_.height();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(QPoint(0, -top_), picture_);
        painter.drawImage(QPoint(0, picture_.height() - top_), picture_);
    }

private:
    double zoom_;
    QImage picture_;
    int top_ = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.setAutoFillBackground(true);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize design(panellayout::kWindowWidthPx, panellayout::kWindowHeightPx);
    const double zoom = panelzoom::fitting(design, screen.size());
    const QPoint origin((screen.width() - panelzoom::size(design, zoom).width()) / 2,
        (screen.height() - panelzoom::size(design, zoom).height()) / 2);
    Scroller scroller(&window, zoom);
    scroller.setGeometry(
        panelzoom::rect(twips::roundToPixels(panellayout::kChimeiCtl), zoom).translated(origin));
    window.showFullScreen();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &scroller, &Scroller::step);
    timer.start(1000 / 32);
    return app.exec();
}
