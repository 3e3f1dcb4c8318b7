#include "core/extensions/PanelLamps.h"

#include "core/panel/PanelLayout.h"
#include "core/panel/PanelStyle.h"

#include <QPainter>

namespace panellamps {

namespace {

using namespace panellayout;

using namespace panelstyle;
// An amber indicator and the red-orange of a stop-request lamp.
const QColor kLitIndicator(0xff, 0xb4, 0x28);
const QColor kLitStopRequest(0xff, 0x50, 0x28);

constexpr int kTop = 9; // just inside the bezel
constexpr int kIndicatorHeight = 14;

int lastColumnRight()
{
    return twips::toPixels(fareCell(kColumns)).right();
}

} // namespace

QRect icLampRect()
{
    // QRect::right() is the last pixel inside. With that at 500, the lamp covers 475 to 500, which
    // is 26 pixels.
    return QRect(lastColumnRight() - 25, kTop, 26, kIndicatorHeight);
}

QRect childLampRect()
{
    // An offset of 34 with a width of 30 leaves a gap of 4 pixels before the IC lamp.
    return QRect(icLampRect().left() - 34, kTop, 30, kIndicatorHeight);
}

QRect stopRequestLampRect()
{
    const QRect lastCell = twips::toPixels(fareCell(kFareCells));
    const int left = twips::toPixels(fareCell(2 * kColumns + 4)).left();
    // The + 1 makes up for the inclusive right edge.
    return QRect(left, lastCell.bottom() + 32, lastColumnRight() + 1 - left, 34);
}

// Both under the third row's first three columns: the strip under the first
// two, the indicator under the third, as wide as a cell.
QRect captionStripRect()
{
    const QRect lamp = stopRequestLampRect();
    const int left = twips::toPixels(fareCell(2 * kColumns + 1)).left();
    const int right = twips::toPixels(fareCell(2 * kColumns + 2)).right();
    return QRect(left, lamp.top(), right + 1 - left, lamp.height());
}

QRect pageIndicatorRect()
{
    const QRect lamp = stopRequestLampRect();
    const QRect cell = twips::toPixels(fareCell(2 * kColumns + 3));
    return QRect(cell.left(), lamp.top(), cell.width(), lamp.height());
}

QString pageIndicatorText(int at, int count)
{
    return QStringLiteral("%1/%2").arg(at).arg(count);
}

QString stopRequestText()
{
    return QStringLiteral("つぎ とまります");
}

void paintLamp(
    QPainter &p, const QRect &rect, const QString &legend, bool lit, int pixelSize, LampColour colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF frame(rect);
    p.setPen(Qt::NoPen);
    p.setBrush(kFrameRim);
    p.drawRoundedRect(frame, 1.5, 1.5);
    p.setBrush(kFrame);
    p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 1, 1);
    p.fillRect(frame.adjusted(2, 2, -2, -2), kCellWindow);

    p.setFont(legendFont(pixelSize, true));
    const QColor litColor = colour == LampColour::StopRequest ? kLitStopRequest : kLitIndicator;
    if (lit) {
        // A soft halo around the legend, as light spreads in the acrylic.
        QColor halo = litColor;
        halo.setAlpha(70);
        p.setPen(halo);
        // Four faint copies, each one pixel off, must be drawn before the solid legend so that it
        // stays sharp on top.
        for (const QPoint d : { QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1) })
            p.drawText(frame.adjusted(2, 2, -2, -2).translated(d), Qt::AlignCenter, legend);
    }
    p.setPen(lit ? litColor : kUnlit);
    p.drawText(frame.adjusted(2, 2, -2, -2), Qt::AlignCenter, legend);
    p.restore();
}

} // namespace panellamps
