#include "core/chimei/LedFace.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace chimei {
namespace {

constexpr qreal kCore = 0.62; // radius of a dot, in logical pixels
// How far, in device pixels, the rasterised outline of a core may stray
// beyond its circle.
constexpr qreal kRimSlack = 0.05;
// A dot's position within a device pixel, as the key of its picture.
constexpr qreal kPhaseSteps = 4096;
// Enough for a few colours at every phase of a fractional zoom; the cache
// starts afresh when the colours keep changing.
constexpr std::size_t kMaxSprites = 4096;
// A sprite's key: the dot's place and the states of up to six dots.
constexpr int kStateBits = 8;
constexpr std::size_t kMaxStates = 1 << kStateBits;
constexpr int kKeyedDots = 6;
constexpr int kPlaceBits = 64 - kStateBits * kKeyedDots;

} // namespace

void paintLedDot(QPainter &painter, QPointF centre, const LedDot &dot)
{
    QColor colour = QColor::fromRgb(dot.colour);
    if (!dot.lit) {
        colour.setAlphaF(0.13);
        painter.setBrush(colour);
        painter.drawEllipse(centre, kCore, kCore);
        return;
    }
    // The glow fills the dot's pitch and fades out at its edge.
    constexpr qreal kGlow = 1.0;
    QRadialGradient glow(centre, kGlow);
    QColor halo = colour;
    halo.setAlphaF(0.45);
    glow.setColorAt(0, halo);
    halo.setAlphaF(0);
    glow.setColorAt(1, halo);
    painter.setBrush(glow);
    painter.drawEllipse(centre, kGlow, kGlow);
    painter.setBrush(colour);
    painter.drawEllipse(centre, kCore, kCore);
}

void LedFace::clear()
{
    valid_ = false;
    face_ = QImage();
    dots_.clear();
    reachedBy_.clear();
    owned_.clear();
    sprites_.clear();
    states_.clear();
    place_.clear();
}

bool LedFace::fits(const QTransform &device) const
{
    return device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0;
}

QPointF LedFace::centre(int index) const
{
    return grid_.first
        + QPointF((index % grid_.columns) * grid_.pitch, (index / grid_.columns) * grid_.pitch);
}

QRect LedFace::dotPixels(QPointF centre) const
{
    const qreal half = grid_.pitch / 2.0;
    const QPointF a = scale_.map(centre - QPointF(half, half));
    const QPointF b = scale_.map(centre + QPointF(half, half));
    // The pixels whose centres lie within the pitch.
    const int x0 = int(std::ceil(a.x() - 0.5)), x1 = int(std::ceil(b.x() - 0.5));
    const int y0 = int(std::ceil(a.y() - 0.5)), y1 = int(std::ceil(b.y() - 0.5));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

bool LedFace::coreReaches(QPointF centre, const QRect &pixels) const
{
    // The disc of the core, a little wider for the outline's flattening,
    // against the nearest point of the pixels' squares.
    const QPointF c = scale_.map(centre);
    const qreal radius = kCore * std::max(scale_.m11(), scale_.m22()) + kRimSlack;
    const qreal dx = c.x() - std::clamp(c.x(), qreal(pixels.left()), qreal(pixels.right() + 1));
    const qreal dy = c.y() - std::clamp(c.y(), qreal(pixels.top()), qreal(pixels.bottom() + 1));
    return dx * dx + dy * dy < radius * radius;
}

QRect LedFace::corePixels(QPointF centre) const
{
    const QPointF a = scale_.map(centre - QPointF(kCore, kCore)) - QPointF(kRimSlack, kRimSlack);
    const QPointF b = scale_.map(centre + QPointF(kCore, kCore)) + QPointF(kRimSlack, kRimSlack);
    return QRect(QPoint(int(std::floor(a.x())), int(std::floor(a.y()))),
        QPoint(int(std::ceil(b.x())) - 1, int(std::ceil(b.y())) - 1));
}

void LedFace::build(const Grid &grid, const QTransform &scale)
{
    sprites_.clear();
    states_.clear();
    grid_ = grid;
    scale_ = scale;
    const int count = grid.columns * grid.rows;
    owned_.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // The dots at the grid's edge own, beyond their pitch, what the rim
        // of their core reaches outside the grid.
        QRect &own = owned_[std::size_t(i)];
        own = dotPixels(centre(i));
        const QRect rim = corePixels(centre(i));
        const int column = i % grid.columns, row = i / grid.columns;
        if (column == 0)
            own.setLeft(std::min(own.left(), rim.left()));
        if (column == grid.columns - 1)
            own.setRight(std::max(own.right(), rim.right()));
        if (row == 0)
            own.setTop(std::min(own.top(), rim.top()));
        if (row == grid.rows - 1)
            own.setBottom(std::max(own.bottom(), rim.bottom()));
    }
    // The glow fades to nothing within the pitch; only a core's rim can
    // reach a neighbour's pixels, and no further than the next dot.
    reachedBy_.assign(std::size_t(count), {});
    for (int i = 0; i < count; ++i) {
        const int column = i % grid.columns, row = i / grid.columns;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int c = column + dc, r = row + dr;
                if (c < 0 || r < 0 || c >= grid.columns || r >= grid.rows)
                    continue;
                const int j = r * grid.columns + c;
                if (j == i || coreReaches(centre(j), owned_[std::size_t(i)]))
                    reachedBy_[std::size_t(i)].push_back(j);
            }
    }
    // Dots alike in their pixels and neighbours share their pictures.
    std::map<std::vector<qint64>, int> places;
    place_.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QRect pixels = owned_[std::size_t(i)];
        const QPointF at = scale_.map(centre(i)) - QPointF(pixels.topLeft());
        std::vector<qint64> place { pixels.width(), pixels.height(), std::llround(at.x() * kPhaseSteps),
            std::llround(at.y() * kPhaseSteps) };
        for (const int j : reachedBy_[std::size_t(i)])
            place.push_back(j - i);
        place_[std::size_t(i)] = places.emplace(std::move(place), int(places.size())).first->second;
    }
    const QRect first = owned_.front();
    const QRect last = owned_.back();
    faceOrigin_ = first.topLeft();
    face_
        = QImage(QSize(last.right() + 1 - first.left(), last.bottom() + 1 - first.top()).expandedTo(QSize()),
            QImage::Format_RGB32);
    face_.fill(Qt::black);
    dots_.assign(std::size_t(count), LedDot {});
    valid_ = true;
}

int LedFace::stateNumber(const LedDot &dot)
{
    for (std::size_t n = 0; n < states_.size(); ++n)
        if (states_[n] == dot)
            return int(n);
    if (states_.size() >= kMaxStates)
        return -1;
    states_.push_back(dot);
    return int(states_.size() - 1);
}

const QImage &LedFace::sprite(int index, const std::vector<LedDot> &dots, QImage &scratch)
{
    const std::vector<int> &reaching = reachedBy_[std::size_t(index)];
    // The place in the high bits, eight bits for each dot that reaches.
    bool keyed = place_[std::size_t(index)] < (1 << kPlaceBits) && int(reaching.size()) <= kKeyedDots;
    SpriteKey key = SpriteKey(place_[std::size_t(index)]);
    for (std::size_t k = 0; keyed && k < reaching.size(); ++k) {
        const int number = stateNumber(dots[std::size_t(reaching[k])]);
        keyed = number >= 0;
        key = key << kStateBits | SpriteKey(number);
    }
    if (keyed) {
        if (const auto it = sprites_.find(key); it != sprites_.end())
            return it->second;
        if (sprites_.size() >= kMaxSprites)
            sprites_.clear();
    }
    const QRect pixels = owned_[std::size_t(index)];
    ++picturesDrawn_;
    QImage image(pixels.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setTransform(scale_ * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const int j : reaching)
        paintLedDot(painter, centre(j), dots[std::size_t(j)]);
    painter.end();
    if (!keyed) {
        scratch = image;
        return scratch;
    }
    return sprites_.emplace(key, image).first->second;
}

void LedFace::drawDot(int index, const std::vector<LedDot> &dots)
{
    const QRect pixels = owned_[std::size_t(index)];
    QImage scratch;
    const QImage &picture = sprite(index, dots, scratch);
    ++dotsCopied_;
    const QRect target = pixels.translated(-faceOrigin_) & face_.rect();
    const int bytes = target.width() * int(sizeof(QRgb));
    const QPoint from = target.topLeft() - (pixels.topLeft() - faceOrigin_);
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(face_.scanLine(target.top() + y) + target.left() * int(sizeof(QRgb)),
            picture.constScanLine(from.y() + y) + from.x() * int(sizeof(QRgb)), std::size_t(bytes));
}

void LedFace::paint(QPainter &painter, const Grid &grid, const std::vector<LedDot> &dots)
{
    const int count = grid.columns * grid.rows;
    if (count <= 0 || int(dots.size()) != count)
        return;
    const QTransform device = painter.deviceTransform();
    if (!fits(device)) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < count; ++i)
            paintLedDot(painter,
                grid.first + QPointF((i % grid.columns) * grid.pitch, (i / grid.columns) * grid.pitch),
                dots[std::size_t(i)]);
        painter.restore();
        return;
    }
    // Whole device pixels of translation only move the picture.
    const QPoint whole(int(std::floor(device.dx())), int(std::floor(device.dy())));
    const QTransform scale = device * QTransform::fromTranslate(-whole.x(), -whole.y());
    const bool fresh = !valid_ || !(grid == grid_) || scale != scale_;
    if (fresh)
        build(grid, scale);
    if (states_.size() >= kMaxStates) {
        // The colours kept changing: the pictures start afresh.
        sprites_.clear();
        states_.clear();
    }
    for (int i = 0; i < count; ++i) {
        bool redraw = fresh;
        for (const int j : reachedBy_[std::size_t(i)])
            redraw = redraw || dots[std::size_t(j)] != dots_[std::size_t(j)];
        if (redraw)
            drawDot(i, dots);
    }
    dots_ = dots;

    // The picture goes to the device pixel for pixel.
    const QTransform toDevice = painter.worldTransform().inverted() * device;
    painter.save();
    painter.setWorldTransform(
        QTransform::fromTranslate(whole.x() + faceOrigin_.x(), whole.y() + faceOrigin_.y())
        * toDevice.inverted());
    painter.drawImage(0, 0, face_);
    painter.restore();
}

QRect LedFace::changed(const Grid &grid, const std::vector<LedDot> &dots) const
{
    const qreal half = grid.pitch / 2.0;
    const auto dotRect = [&](int column, int row, int columns, int rows) {
        return QRectF(grid.first + QPointF(column * grid.pitch - half, row * grid.pitch - half),
            QSizeF(columns * grid.pitch, rows * grid.pitch))
            .toAlignedRect();
    };
    if (!valid_ || !(grid == grid_) || dots.size() != dots_.size())
        return dotRect(0, 0, grid.columns, grid.rows);
    QRect changed;
    // A dot's rim may reach into its neighbours' pixels, by less than a pixel.
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (dots[i] != dots_[i])
            changed |= dotRect(int(i) % grid.columns, int(i) / grid.columns, 1, 1).adjusted(-1, -1, 1, 1);
    return changed;
}

} // namespace chimei
