#pragma once

#include "core/chimei/ChimeiProperties.h"
#include "core/chimei/DotCanvas.h"
#include "core/chimei/DotGlyphPainter.h"
#include "core/chimei/LedFace.h"
#include "core/chimei/NameScroll.h"
#include "core/chimei/ScrollHost.h"

#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <memory>

class QPainter;

namespace chimei {

class GlyphSource;
class ScrollClock;

// The stop-name display without its window: a name laid out as dots on a
// canvas, the viewport that shows part of it, and the scroll of long
// names. Time comes from a clock the owner can replace; whoever shows the
// display calls advance() when msUntilNextChange() says so.
class ChimeiDisplay : private ScrollHost {
public:
    // One call of DrawDot16 for the current name.
    struct GlyphCall {
        int x = 0;
        int y = 0;
        QString text; // after the long-vowel substitution
    };

    explicit ChimeiDisplay(std::shared_ptr<const GlyphSource> glyphs = nullptr,
        std::shared_ptr<const ScrollClock> clock = nullptr);
    ~ChimeiDisplay() override;

    // Lays the name out and, for seven or more full cells, starts its scroll.
    // A non-empty name ends any scroll; the empty name blanks the canvas and
    // leaves a running scroll moving it.
    void SetChimei(const QString &strText);
    QString lastText() const { return lastText_; }
    // One glyph cell at canvas position (X, Y); "ー" comes back as "丨".
    void DrawDot16(int X, int Y, QString &strText);

    OleColor backColor() const { return props_.backColor; }
    void setBackColor(OleColor color);
    OleColor foreColor() const { return props_.foreColor; }
    void setForeColor(OleColor color);
    int fontMode() const { return props_.fontMode; }
    void setFontMode(int mode);
    bool fontBold() const { return props_.fontBold; }
    void setFontBold(bool bold);
    int speed() const override { return props_.speed; }
    void setSpeed(int speed) override;
    int scrollStartWait() const override { return props_.scrollStartWait; }
    void setScrollStartWait(int ms);
    int mode() const { return props_.mode; }
    void setMode(int mode);
    int appearance() const { return props_.appearance; }
    void setAppearance(int appearance);

    // The host's stored design: restores every key (absent ones to their
    // defaults), Appearance as the frame only; marks nothing changed.
    void restoreDesign(const QVariantMap &design);
    QVariantMap storedDesign() const { return props_.toDesign(); }
    // True once a property setter ran since the last clearDesignChanged().
    bool designChanged() const { return designChanged_; }
    void clearDesignChanged() { designChanged_ = false; }

    QSize viewportSize() const { return viewportSize_; }
    // The viewport inside its frame, where the canvas shows.
    QRect clientRect() const;
    int viewportHeight() const override { return viewportSize_.height(); }
    int canvasHeight() const override { return canvas_.height(); }
    int canvasTop() const override { return canvasTop_; }
    bool scrolling() const { return scroll_.running(); }
    NameScroll::Phase scrollPhase() const { return scroll_.phase(); }

    // Replaces the clock; meant before the first name is set.
    void setClock(std::shared_ptr<const ScrollClock> clock);
    // Brings the scroll up to the clock's time; true when the canvas moved.
    bool advance();
    // Milliseconds until a pause ends or the canvas has moved by `pixels`,
    // -1 when nothing changes without a new name or setting.
    qint64 msUntilNextChange(int pixels = 1) const;

    // Paints the control's area with its top-left at (0, 0).
    void paint(QPainter &painter) const;
    // The same area as an LED module looks: round dots on black, the unlit
    // dots of the grid faintly visible, the lit ones with a soft glow that
    // stays within its dot pitch. Meant for a painter scaled up, where a dot
    // is several device pixels wide. The grid is kept between calls and
    // only the dots that changed are drawn again.
    void paintLed(QPainter &painter) const;
    // The part of the control's area that paintLed would draw differently
    // from its last call, in the control's pixels; empty when nothing.
    QRect ledChanges() const;
    // The kept LED grid (its counts of pictures drawn and dots copied).
    const LedFace &ledFace() const { return ledFace_; }
    // The control's area as an image; outside the viewport transparent.
    QImage render() const;

    // {"canvasHeight", "canvasTop", "scrolling", "glyphs": [{"x", "y", "text"}…], "dots"}
    QJsonObject state() const;
    const QList<GlyphCall> &glyphCalls() const { return glyphCalls_; }
    const DotCanvas &canvas() const { return canvas_; }
    const ScratchBitmap &scratch() const { return painter_.scratch(); }

private:
    void moveCanvas(int top) override { canvasTop_ = top; }
    int frameWidth() const;
    void paintFrame(QPainter &painter) const;
    LedFace::Grid ledGrid() const;
    std::vector<LedDot> ledDots() const;

    ChimeiProperties props_ = ChimeiProperties::placedNew();
    std::shared_ptr<const ScrollClock> clock_;
    DotGlyphPainter painter_;
    DotCanvas canvas_;
    NameScroll scroll_;
    QSize viewportSize_;
    int canvasTop_ = 0;
    QString lastText_;
    QList<GlyphCall> glyphCalls_;
    bool designChanged_ = false;
    mutable LedFace ledFace_;
    // The canvas enlarged to a whole device scale, drawn again only when
    // the canvas or the scale changes.
    struct ZoomedCanvas {
        QImage image;
        int scale = 0;
        quint64 revision = 0;
    };
    mutable ZoomedCanvas zoomed_;
    const QImage *zoomedCanvas(int scale) const;
};

} // namespace chimei
