#include "controls/chimei/ChimeiCtl_B.h"

#include "core/chimei/ChimeiGeometry.h"
#include "core/clock/ProgramClock.h"
#include "core/panel/PanelZoom.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

ChimeiCtl_B::ChimeiCtl_B(QWidget *parent)
    : QWidget(parent)
{
    resize(chimei::kControlSize);
    // The program clock, so that a recording steps the scroll with its frames.
    display_.setClock(std::shared_ptr<const chimei::ScrollClock>(&ProgramClock::instance(), [](auto *) {}));
    connect(&wake_, &ClockTimer::timeout, this, &ChimeiCtl_B::tick);
    followCover();
}

// Where the viewport covers the whole control, at a whole scale, the paint
// covers every pixel and the panel need not be drawn beneath it first.
bool ChimeiCtl_B::coversItself() const
{
    const qreal scale = zoom_ * devicePixelRatioF();
    return QRect(QPoint(), display_.viewportSize()).contains(QRect(QPoint(), chimei::kControlSize))
        && scale == std::floor(scale);
}

void ChimeiCtl_B::followCover()
{
    setAttribute(Qt::WA_OpaquePaintEvent, coversItself());
}

ChimeiCtl_B::~ChimeiCtl_B() = default;

QSize ChimeiCtl_B::sizeHint() const
{
    return panelzoom::size(chimei::kControlSize, zoom_);
}

void ChimeiCtl_B::setZoom(double zoom)
{
    zoom_ = zoom;
    followCover();
    resize(sizeHint());
    update();
}

void ChimeiCtl_B::setLedLook(bool on)
{
    ledLook_ = on;
    update();
}

void ChimeiCtl_B::SetChimei(const QString &strText)
{
    catchUp();
    display_.SetChimei(strText);
    update();
    reschedule();
}

void ChimeiCtl_B::DrawDot16(int X, int Y, QString &strText)
{
    display_.DrawDot16(X, Y, strText);
    update();
}

void ChimeiCtl_B::setBackColor(OleColor color)
{
    display_.setBackColor(color);
    update();
}

void ChimeiCtl_B::setForeColor(OleColor color)
{
    display_.setForeColor(color);
}

void ChimeiCtl_B::setFontMode(int mode)
{
    display_.setFontMode(mode);
}

void ChimeiCtl_B::setFontBold(bool bold)
{
    display_.setFontBold(bold);
}

void ChimeiCtl_B::setSpeed(int speed)
{
    catchUp();
    display_.setSpeed(speed);
    reschedule();
}

void ChimeiCtl_B::setScrollStartWait(int ms)
{
    catchUp();
    display_.setScrollStartWait(ms);
    reschedule();
}

void ChimeiCtl_B::setMode(int mode)
{
    display_.setMode(mode);
}

void ChimeiCtl_B::setAppearance(int appearance)
{
    catchUp();
    display_.setAppearance(appearance);
    followCover();
    update();
    reschedule();
}

void ChimeiCtl_B::Refresh()
{
    repaint();
}

void ChimeiCtl_B::restoreDesign(const QVariantMap &design)
{
    catchUp();
    display_.restoreDesign(design);
    followCover();
    update();
    reschedule();
}

void ChimeiCtl_B::paintEvent(QPaintEvent *)
{
    // On a screen of another scale: the panel is drawn beneath again from
    // the next repaint on.
    if (testAttribute(Qt::WA_OpaquePaintEvent) && !coversItself()) {
        followCover();
        if (QWidget *host = parentWidget())
            host->update(geometry());
    }
    QPainter painter(this);
    painter.scale(zoom_, zoom_);
    if (ledLook_)
        display_.paintLed(painter);
    else
        display_.paint(painter);
}

// The passes due so far ran at the settings they had; a new setting takes
// effect from now on.
void ChimeiCtl_B::catchUp()
{
    if (!display_.advance())
        return;
    if (!ledLook_) {
        update();
        return;
    }
    // The LED grid stands still: only the dots the name left or reached.
    const QRect changed = display_.ledChanges();
    if (!changed.isEmpty())
        update(QRectF(
            changed.x() * zoom_, changed.y() * zoom_, changed.width() * zoom_, changed.height() * zoom_)
                   .toAlignedRect()
                   .adjusted(-1, -1, 1, 1));
}

// Wakes again when the picture can change next; a setting may shorten a
// pause, stop a moving name or start one. A moving name is shown a dot row
// (two pixels) at a time, the way an LED sign steps, which at the default
// speed also halves the repaints.
void ChimeiCtl_B::reschedule()
{
    const qint64 due = display_.msUntilNextChange(chimei::kDotPitch);
    if (due < 0)
        wake_.stop();
    else
        wake_.start(int(std::clamp<qint64>(due, kFrameIntervalMs, std::numeric_limits<int>::max())));
}

void ChimeiCtl_B::tick()
{
    catchUp();
    reschedule();
}
