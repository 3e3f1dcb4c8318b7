/*
 * Keeps an image and a parallel lit flag for each pixel, so a dot plotted in the background colour
 * still counts as lit.
 */
#include "core/chimei/DotCanvas.h"

namespace chimei {

DotCanvas::DotCanvas(int width, int height, OleColor background)
    : image_(width, height, QImage::Format_RGB32)
{
    clear(background);
}

void DotCanvas::clear(OleColor background)
{
    ++revision_;
    image_.fill(olecolor::toQColor(background));
    lit_.assign(std::size_t(image_.width()) * std::size_t(image_.height()), false);
    dots_ = 0;
}

void DotCanvas::resize(int height, OleColor background)
{
    if (height != image_.height())
        image_ = QImage(image_.width(), height, QImage::Format_RGB32);
    // Must follow the reallocation: it fills the new, uninitialised image and sizes lit_ to match
    // it.
    clear(background);
}

void DotCanvas::plot(int x, int y, OleColor color)
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return;
    ++revision_;
    image_.setPixel(x, y, olecolor::toQColor(color).rgb());
    // Row by row: at width 37, pixel (2, 1) has flag 1 × 37 + 2 = 39.
    const std::size_t at = std::size_t(y) * std::size_t(image_.width()) + std::size_t(x);
    // Plotting a lit pixel again can change its colour but not the count.
    if (!lit_[at]) {
        lit_[at] = true;
        ++dots_;
    }
}

} // namespace chimei
