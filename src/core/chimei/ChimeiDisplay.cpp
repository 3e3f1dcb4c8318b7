#include "core/chimei/ChimeiDisplay.h"

#include "core/chimei/CellLayout.h"
#include "core/chimei/ChimeiGeometry.h"
#include "core/chimei/GlyphSource.h"
#include "core/chimei/ScrollClock.h"
#include "core/text/ByteText.h"
#include "core/text/Cp932.h"

#include <QJsonArray>
#include <QPainter>

namespace chimei {
namespace {

// Windows' classic colours for a flat border and a sunken edge.
const QColor kFlatLine(0, 0, 0);
const QColor kShadow(128, 128, 128);
const QColor kHighlight(255, 255, 255);
const QColor kDarkShadow(64, 64, 64);
const QColor kFace(212, 208, 200);

// SetChimei cuts the name into pairs of bytes.
constexpr int kCellBytes = 2;

} // namespace

ChimeiDisplay::ChimeiDisplay(
    std::shared_ptr<const GlyphSource> glyphs, std::shared_ptr<const ScrollClock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<SteadyScrollClock>())
    , painter_(glyphs ? std::move(glyphs) : GlyphSource::standard())
    , canvas_(kCanvasWidth, kStillCanvasHeight, props_.backColor)
    , scroll_(*this)
    , viewportSize_(kDesignViewportSize)
{
}

ChimeiDisplay::~ChimeiDisplay() = default;

void ChimeiDisplay::SetChimei(const QString &strText)
{
    lastText_ = strText;
    canvas_.clear(props_.backColor);
    glyphCalls_.clear();
    if (strText.isEmpty()) {
        // The scroll, if any, goes on moving the blank canvas until the
        // next name ends it.
        canvasTop_ = 0;
        return;
    }
    const QByteArray bytes = cp932::encode(strText);
    const int n = int(bytes.size());
    const CellLayout layout = cellLayout(n / kCellBytes, props_.mode);
    canvas_.resize(layout.canvasHeight, props_.backColor);
    // A long name waits below the viewport for its scroll.
    canvasTop_ = layout.scrolls ? viewportHeight() : 0;
    // One call per byte, as the device does: cells past the name are empty,
    // and an odd last byte makes one more cell a pitch further down.
    for (int i = 1; i <= n; ++i) {
        QString cell = cp932::decode(MidB_ASCII(bytes, kCellBytes * i - 1, kCellBytes));
        DrawDot16(kGlyphLeft, layout.firstY + layout.pitch * (i - 1), cell);
    }
    scroll_.stop();
    if (layout.scrolls)
        scroll_.start(clock_->nowMs());
}

void ChimeiDisplay::DrawDot16(int X, int Y, QString &strText)
{
    painter_.draw(canvas_, X, Y, strText, props_.fontMode, props_.fontBold, props_.foreColor);
    glyphCalls_.append({ X, Y, strText });
}

void ChimeiDisplay::setBackColor(OleColor color)
{
    props_.backColor = color;
    canvas_.clear(color);
    designChanged_ = true;
}

void ChimeiDisplay::setForeColor(OleColor color)
{
    props_.foreColor = color;
    designChanged_ = true;
}

void ChimeiDisplay::setFontMode(int mode)
{
    props_.fontMode = qint16(mode);
    designChanged_ = true;
}

void ChimeiDisplay::setFontBold(bool bold)
{
    props_.fontBold = bold;
    designChanged_ = true;
}

void ChimeiDisplay::setSpeed(int speed)
{
    props_.speed = qint16(speed);
    designChanged_ = true;
}

void ChimeiDisplay::setScrollStartWait(int ms)
{
    props_.scrollStartWait = ms;
    designChanged_ = true;
}

void ChimeiDisplay::setMode(int mode)
{
    props_.mode = qint16(mode);
    designChanged_ = true;
}

void ChimeiDisplay::setAppearance(int appearance)
{
    props_.appearance = qint16(appearance);
    canvas_.clear(props_.backColor);
    viewportSize_ = appearance == 0 ? kFlatViewportSize : kSunkenViewportSize;
    designChanged_ = true;
}

void ChimeiDisplay::restoreDesign(const QVariantMap &design)
{
    props_ = ChimeiProperties::fromDesign(design);
    canvas_.clear(props_.backColor);
}

void ChimeiDisplay::setClock(std::shared_ptr<const ScrollClock> clock)
{
    if (clock)
        clock_ = std::move(clock);
}

bool ChimeiDisplay::advance()
{
    return scroll_.advance(clock_->nowMs());
}

qint64 ChimeiDisplay::msUntilNextChange(int pixels) const
{
    return scroll_.msUntilNextChange(clock_->nowMs(), pixels);
}

int ChimeiDisplay::frameWidth() const
{
    return props_.appearance == 0 ? kFlatFrame : kSunkenFrame;
}

void ChimeiDisplay::paint(QPainter &painter) const
{
    const int frame = frameWidth();
    const QRect client = QRect(QPoint(), viewportSize_).adjusted(frame, frame, -frame, -frame);
    painter.fillRect(client, olecolor::toQColor(props_.backColor));
    // Only the rows of the canvas that show: a long name's canvas is tall.
    const QRect onScreen = QRect(client.topLeft() + QPoint(0, canvasTop_), canvas_.image().size()) & client;
    if (!onScreen.isEmpty()) {
        const QRect source = onScreen.translated(-client.topLeft() - QPoint(0, canvasTop_));
        painter.drawImage(onScreen, canvas_.image(), source);
    }
    paintFrame(painter);
}

void ChimeiDisplay::paintLed(QPainter &painter) const
{
    const QRect outer(QPoint(), viewportSize_);
    const int frame = frameWidth();
    const QRect client = outer.adjusted(frame, frame, -frame, -frame);
    painter.save();
    painter.fillRect(outer, Qt::black);
    painter.setClipRect(client, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor fore = olecolor::toQColor(props_.foreColor);
    QColor unlit = fore;
    unlit.setAlphaF(0.13);
    // The grid stands still; the name moves through it a dot row at a time.
    const int top = canvasTop_ - (((canvasTop_ % kDotPitch) + kDotPitch) % kDotPitch);
    constexpr qreal kCore = 0.62; // radius of a dot, in pixels of the design
    constexpr qreal kGlow = kDotPitch / 2.0;
    for (int y = 0; y < client.height(); y += kDotPitch) {
        for (int i = 0; i < kScratchSize; ++i) {
            const int x = kGlyphLeft + kDotPitch * i;
            const QPointF centre(client.left() + x + 0.5, client.top() + y + 0.5);
            const int canvasY = y - top;
            if (!canvas_.isLit(x, canvasY)) {
                painter.setBrush(unlit);
                painter.drawEllipse(centre, kCore, kCore);
                continue;
            }
            const QColor lit = canvas_.image().pixelColor(x, canvasY);
            QRadialGradient glow(centre, kGlow);
            QColor halo = lit;
            halo.setAlphaF(0.45);
            glow.setColorAt(0, halo);
            halo.setAlphaF(0);
            glow.setColorAt(1, halo);
            painter.setBrush(glow);
            painter.drawEllipse(centre, kGlow, kGlow);
            painter.setBrush(lit);
            painter.drawEllipse(centre, kCore, kCore);
        }
    }
    painter.restore();
}

void ChimeiDisplay::paintFrame(QPainter &painter) const
{
    // The designed viewport is a pixel wider than the control; its frame is
    // drawn on the part that shows, so the display has its edge all round.
    const QRect outer = QRect(QPoint(), viewportSize_) & QRect(QPoint(), kControlSize);
    // Lines as rows and columns of whole pixels, so that a zoomed painter
    // makes each a band of whole device pixels just where it was.
    const auto edge = [&painter](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    };
    if (props_.appearance == 0) {
        edge(outer, kFlatLine, kFlatLine);
    } else {
        edge(outer, kShadow, kHighlight);
        edge(outer.adjusted(1, 1, -1, -1), kDarkShadow, kFace);
    }
}

QImage ChimeiDisplay::render() const
{
    QImage image(kControlSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

QJsonObject ChimeiDisplay::state() const
{
    QJsonArray glyphs;
    for (const GlyphCall &call : glyphCalls_)
        glyphs.append(QJsonObject { { "x", call.x }, { "y", call.y }, { "text", call.text } });
    return QJsonObject {
        { "canvasHeight", canvas_.height() },
        { "canvasTop", canvasTop_ },
        { "scrolling", scroll_.running() },
        { "glyphs", glyphs },
        { "dots", canvas_.dotCount() },
    };
}

} // namespace chimei
