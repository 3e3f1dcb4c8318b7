#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>
#include <unordered_map>
#include <vector>

class QPainter;

namespace chimei {

// One dot of the LED look: off (the unlit trace of the dot colour) or lit in
// the colour it was drawn in, glowing.
struct LedDot {
    bool lit = false;
    QRgb colour = 0;
    bool operator==(const LedDot &other) const { return lit == other.lit && colour == other.colour; }
    bool operator!=(const LedDot &other) const { return !(*this == other); }
};

// Paints one dot centred at `centre` (logical coordinates of the painter):
// the way every LED dot is drawn, directly or into the face's small pictures.
void paintLedDot(QPainter &painter, QPointF centre, const LedDot &dot);

// The LED look of the stop-name display's dot grid at one device scale, kept
// between repaints: the grid drawn into a picture in device pixels, each dot
// copied from a small picture of its kind drawn once per scale and position
// within a pixel. A repaint draws again only the dots that changed since the
// last one. Each dot owns the device pixels whose centres lie within its
// pitch; its glow fades out at that edge, but at a small scale the rim of a
// neighbour's dot reaches in, so a dot's picture is drawn with the
// neighbours that reach it, in the order the grid paints them: copying then
// gives exactly the pixels painting every dot one by one gives.
class LedFace {
public:
    // The grid: `columns` × `rows` dots, centred at `first` plus `pitch`
    // steps, in logical coordinates.
    struct Grid {
        QPointF first;
        int pitch = 2;
        int columns = 0;
        int rows = 0;
        bool operator==(const Grid &o) const
        {
            return first == o.first && pitch == o.pitch && columns == o.columns && rows == o.rows;
        }
    };

    // Draws the grid with `dots` (row by row) through `painter` and keeps
    // it; a painter that rotates or shears is painted directly.
    void paint(QPainter &painter, const Grid &grid, const std::vector<LedDot> &dots);
    // The logical rectangle of the dots that differ from those last painted
    // (all of the grid when nothing was painted yet).
    QRect changed(const Grid &grid, const std::vector<LedDot> &dots) const;
    // Forgets the picture and the dot pictures.
    void clear();
    // How many dot pictures were drawn, and how many dots copied, so far.
    qint64 picturesDrawn() const { return picturesDrawn_; }
    qint64 dotsCopied() const { return dotsCopied_; }

private:
    // A dot's place (its pixels' size, its phase within a pixel and which
    // neighbours reach it) and the states of those dots, as small numbers.
    using SpriteKey = quint64;
    QPointF centre(int index) const;
    // The device pixels a dot owns.
    QRect dotPixels(QPointF centre) const;
    // The device pixels the rim of a dot's core may touch.
    QRect corePixels(QPointF centre) const;
    // Whether the rim of the core centred there touches those pixels.
    bool coreReaches(QPointF centre, const QRect &pixels) const;
    // The picture of a dot among its neighbours; drawn into `scratch` and
    // not kept when the key cannot hold them.
    const QImage &sprite(int index, const std::vector<LedDot> &dots, QImage &scratch);
    // The small number of a state, -1 when there are too many.
    int stateNumber(const LedDot &dot);
    bool fits(const QTransform &device) const;
    void build(const Grid &grid, const QTransform &scale);
    void drawDot(int index, const std::vector<LedDot> &dots);

    Grid grid_;
    // The device transform without its whole-pixel translation: the picture
    // holds the grid at this scale and phase.
    QTransform scale_;
    QPoint faceOrigin_;
    QImage face_;
    std::vector<LedDot> dots_;
    // For each dot, the dots whose painting reaches its pixels (itself
    // included), in painting order.
    std::vector<std::vector<int>> reachedBy_;
    std::vector<QRect> owned_;
    std::vector<int> place_; // per dot, the number of its place
    std::vector<LedDot> states_; // the states the sprites were keyed by
    bool valid_ = false;
    qint64 picturesDrawn_ = 0;
    qint64 dotsCopied_ = 0;
    std::unordered_map<SpriteKey, QImage> sprites_;
};

} // namespace chimei
