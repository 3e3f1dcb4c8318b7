#pragma once

#include "core/value/OleColor.h"

#include <QImage>
#include <vector>

namespace chimei {

// The persistent bitmap that holds the dots of the whole name. Dots keep
// the colour they were drawn in; clearing paints the background over all.
class DotCanvas {
public:
    DotCanvas(int width, int height, OleColor background);

    // Erases every dot; the size stays.
    void clear(OleColor background);
    // A new height, erased to the background.
    void resize(int height, OleColor background);
    // Lights one pixel; outside the canvas nothing happens.
    void plot(int x, int y, OleColor color);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // Distinct pixels lit since the last clear.
    int dotCount() const { return dots_; }
    // Whether a pixel has been lit since the last clear; outside: false.
    bool isLit(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width() && y < height()
            && lit_[std::size_t(y) * std::size_t(width()) + std::size_t(x)];
    }
    const QImage &image() const { return image_; }
    // Changes with every plot, clear and resize.
    quint64 revision() const { return revision_; }

private:
    QImage image_;
    std::vector<bool> lit_;
    int dots_ = 0;
    quint64 revision_ = 0;
};

} // namespace chimei
