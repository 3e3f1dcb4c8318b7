/*
 * Resizing ends in clearing, which leaves a white image of the widget's size for callers to draw
 * into and for painting to copy out.
 */
#include "operation/TicketPicture.h"

#include <QMouseEvent>
#include <QPainter>

TicketPicture::TicketPicture(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer erases the background, so paintEvent must fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TicketPicture::setPictureSize(int width, int height)
{
    resize(width, height);
    clear();
}

void TicketPicture::clear()
{
    const qreal ratio = devicePixelRatioF();
    // Device pixels, at least 1 by 1 so the image is never null: width 220 at ratio 1.5 gives 330.
    const QSize pixels(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)));
    if (image_.size() != pixels)
        image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::white);
    update();
}

void TicketPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(0, 0), image_);
}

void TicketPicture::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}
