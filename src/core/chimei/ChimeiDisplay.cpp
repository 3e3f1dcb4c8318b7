#include "core/chimei/ChimeiDisplay.h"

#include "core/chimei/CellLayout.h"
#include "core/chimei/ChimeiGeometry.h"
#include "core/chimei/GlyphSource.h"
#include "core/chimei/ScrollClock.h"
#include "core/text/ByteText.h"
#include "core/text/Cp932.h"

#include <QJsonArray>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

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
    const QRect client = clientRect();
    painter.fillRect(client, olecolor::toQColor(props_.backColor));
    // Only the rows of the canvas that show: a long name's canvas is tall.
    const QRect onScreen = QRect(client.topLeft() + QPoint(0, canvasTop_), canvas_.image().size()) & client;
    if (!onScreen.isEmpty()) {
        const QRect source = onScreen.translated(-client.topLeft() - QPoint(0, canvasTop_));
        // At a whole scale of two or more the canvas is enlarged once and
        // copied pixel for pixel, as the painter would have enlarged it.
        const QTransform device = painter.deviceTransform();
        const qreal scale = device.m11();
        const QImage *zoomed = device.type() <= QTransform::TxScale && scale == device.m22() && scale >= 2
                && scale == std::floor(scale) && device.dx() == std::floor(device.dx())
                && device.dy() == std::floor(device.dy())
            ? zoomedCanvas(int(scale))
            : nullptr;
        if (zoomed) {
            const int s = int(scale);
            const QPointF at = device.map(QPointF(onScreen.topLeft()));
            painter.save();
            painter.setWorldTransform(QTransform::fromTranslate(at.x(), at.y())
                * (painter.worldTransform().inverted() * device).inverted());
            painter.drawImage(QPoint(0, 0), *zoomed,
                QRect(source.x() * s, source.y() * s, source.width() * s, source.height() * s));
            painter.restore();
        } else {
            painter.drawImage(onScreen, canvas_.image(), source);
        }
    }
    paintFrame(painter);
}

QRect ChimeiDisplay::clientRect() const
{
    const int frame = frameWidth();
    return QRect(QPoint(), viewportSize_).adjusted(frame, frame, -frame, -frame);
}

LedFace::Grid ChimeiDisplay::ledGrid() const
{
    const QRect client = clientRect();
    return { QPointF(client.left() + kGlyphLeft + 0.5, client.top() + 0.5), kDotPitch, kScratchSize,
        (std::max(client.height(), 0) + kDotPitch - 1) / kDotPitch };
}

std::vector<LedDot> ChimeiDisplay::ledDots() const
{
    const LedFace::Grid grid = ledGrid();
    const QRgb unlit = olecolor::toQColor(props_.foreColor).rgb();
    // The grid stands still; the name moves through it a dot row at a time.
    const int top = canvasTop_ - (((canvasTop_ % kDotPitch) + kDotPitch) % kDotPitch);
    std::vector<LedDot> dots(std::size_t(grid.columns * grid.rows), LedDot { false, unlit });
    for (int row = 0; row < grid.rows; ++row) {
        const int canvasY = row * kDotPitch - top;
        if (canvasY < 0 || canvasY >= canvas_.height())
            continue;
        for (int i = 0; i < grid.columns; ++i) {
            const int x = kGlyphLeft + kDotPitch * i;
            if (canvas_.isLit(x, canvasY))
                dots[std::size_t(row * grid.columns + i)]
                    = { true, canvas_.image().pixel(x, canvasY) | 0xff000000u };
        }
    }
    return dots;
}

void ChimeiDisplay::paintLed(QPainter &painter) const
{
    painter.save();
    painter.fillRect(QRect(QPoint(), viewportSize_), Qt::black);
    painter.setClipRect(clientRect(), Qt::IntersectClip);
    ledFace_.paint(painter, ledGrid(), ledDots());
    painter.restore();
}

QRect ChimeiDisplay::ledChanges() const
{
    return ledFace_.changed(ledGrid(), ledDots()) & QRect(QPoint(), viewportSize_);
}

const QImage *ChimeiDisplay::zoomedCanvas(int scale) const
{
    // A very long name at a large zoom is enlarged as it is drawn instead.
    constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
    const QImage &canvas = canvas_.image();
    if (qint64(canvas.width()) * canvas.height() * scale * scale * qint64(sizeof(QRgb)) > kMaxBytes) {
        zoomed_ = {};
        return nullptr;
    }
    if (zoomed_.scale == scale && zoomed_.revision == canvas_.revision() && !zoomed_.image.isNull())
        return &zoomed_.image;
    QImage image(canvas.width() * scale, canvas.height() * scale, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y * scale));
        for (int x = 0; x < canvas.width(); ++x)
            std::fill_n(row + x * scale, scale, from[x]);
        for (int k = 1; k < scale; ++k)
            std::memcpy(image.scanLine(y * scale + k), row, std::size_t(image.bytesPerLine()));
    }
    zoomed_ = { std::move(image), scale, canvas_.revision() };
    return &zoomed_.image;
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
