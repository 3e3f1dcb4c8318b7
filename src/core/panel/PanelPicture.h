#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class QPainter;

// The panel window's background picture: none, the built-in picture, or a
// picture the user chose. It is drawn from the window's top-left corner at
// its own size; what it does not cover shows the window's background colour.
class PanelPicture {
public:
    PanelPicture() = default; // no picture

    static PanelPicture builtIn();
    // A null image gives no picture. The image is taken at one device
    // pixel per logical pixel, whatever ratio it carries.
    static PanelPicture fromImage(const QImage &image);

    bool isNull() const { return kind_ == Kind::None; }
    bool isBuiltIn() const { return kind_ == Kind::BuiltIn; }
    bool isUserImage() const { return kind_ == Kind::Image; }
    const QImage &image() const { return image_; } // a user picture's image
    QSize size() const; // in logical pixels; empty for no picture

    // Fills the window's area with `buttonFace`, then draws the picture at the
    // top-left, cut off at the right and bottom edges of `windowSize`.
    void paint(QPainter &painter, const QSize &windowSize, const QColor &buttonFace) const;
    // The window's background as the panel window shows it: `paint` for a
    // window of `windowSize` at `zoom`, into an image of device pixels at
    // `ratio`. Reentrant: another thread may draw it ahead.
    QImage render(const QSize &windowSize, double zoom, qreal ratio, const QColor &buttonFace) const;

    bool operator==(const PanelPicture &other) const;
    bool operator!=(const PanelPicture &other) const { return !(*this == other); }

private:
    enum class Kind { None, BuiltIn, Image };
    Kind kind_ = Kind::None;
    QImage image_;
};
