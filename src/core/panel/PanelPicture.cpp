/*
 * Holds the panel's background as one of three kinds and draws it in logical pixels. render scales
 * a painter by the zoom and calls paint, so an image made ahead has the same fill, clipping and
 * picture as direct painting.
 */
#include "core/panel/PanelPicture.h"

#include "core/panel/BuiltInPanelPicture.h"
#include "core/panel/PanelZoom.h"

#include <QPainter>
#include <cmath>

PanelPicture PanelPicture::builtIn()
{
    PanelPicture picture;
    picture.kind_ = Kind::BuiltIn;
    return picture;
}

PanelPicture PanelPicture::fromImage(const QImage &image)
{
    PanelPicture picture;
    if (image.isNull())
        return picture;
    picture.kind_ = Kind::Image;
    picture.image_ = image;
    // Changes only this copy; Qt's implicit sharing leaves the caller's image with its own ratio.
    picture.image_.setDevicePixelRatio(1.0);
    return picture;
}

QSize PanelPicture::size() const
{
    switch (kind_) {
    case Kind::BuiltIn:
        return builtinpanel::size();
    case Kind::Image:
        return image_.size();
    case Kind::None:
        break;
    }
    return QSize();
}

void PanelPicture::paint(QPainter &painter, const QSize &windowSize, const QColor &buttonFace) const
{
    const QRect window(QPoint(0, 0), windowSize);
    painter.save();
    // Intersecting keeps a clip the caller has already set.
    painter.setClipRect(window, Qt::IntersectClip);
    painter.fillRect(window, buttonFace);
    if (kind_ == Kind::BuiltIn)
        builtinpanel::paint(painter);
    else if (kind_ == Kind::Image)
        painter.drawImage(QPointF(0, 0), image_);
    painter.restore();
}

QImage PanelPicture::render(const QSize &windowSize, double zoom, qreal ratio, const QColor &buttonFace) const
{
    QImage image(panelzoom::size(windowSize, zoom) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    // A picture file is a bitmap: at a whole zoom its pixels stay square.
    const double device = zoom * ratio;
    // Zoom 1.5 at ratio 2 gives 3 device pixels per picture pixel and no smoothing; 1.25 at ratio
    // 1 is smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, device != std::floor(device));
    paint(painter, windowSize, buttonFace);
    return image;
}

bool PanelPicture::operator==(const PanelPicture &other) const
{
    return kind_ == other.kind_ && (kind_ != Kind::Image || image_ == other.image_);
}
