#include "core/ticket/TicketPainter.h"

#include "core/text/Fonts.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace ticket {

namespace {

// Characters that turn a quarter to the right when written vertically.
const QString kTurned = QStringLiteral("ー－―‐〜～…‥（）「」『』【】〔〕［］｛｝〈〉《》＜＞＝=-~()[]<>");

// The size is in pixels, the unit of the element boxes, so text keeps its proportion to its box
// whatever the device's resolution.
QFont fontOf(const TextElement &e)
{
    QFont font(fonts::familyFor(e.mincho ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("ＭＳ ゴシック")));
    font.setPixelSize(e.pixelSize);
    font.setBold(e.bold);
    return font;
}

// The enum values serve as indexes, so both tables must keep the order of Align and VAlign, which
// is also the order of the choices readElement offers.
Qt::Alignment alignmentOf(const TextElement &e)
{
    const Qt::Alignment h[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
    const Qt::Alignment v[] = { Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom };
    return h[int(e.align)] | v[int(e.valign)];
}

// One character under the other, each in a cell of the font's size; the
// column stands in the box as `align` says, the characters as `valign`.
void drawVertical(QPainter &painter, const TextElement &e, const QString &text)
{
    const int cell = e.pixelSize;
    QStringList characters;
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character and must share a cell; split, neither half could be
        // drawn. The step after it skips the second half.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        characters << text.mid(i, length);
        i += length - 1;
    }
    const int height = cell * int(characters.size());
    // QRect::right() is the last pixel inside the box, hence the + 1. With a box from 10, 40 wide,
    // and a cell of 12, right() is 49 and the column starts at 38, filling 38 to 49.
    const int left = e.align == Align::Left ? e.box.left()
        : e.align == Align::Right           ? e.box.right() + 1 - cell
                                            : e.box.left() + (e.box.width() - cell) / 2;
    // A column taller than its box gets a top above the box when aligned to the middle or bottom;
    // the clip set by the caller cuts off what sticks out.
    int top = e.valign == VAlign::Top ? e.box.top()
        : e.valign == VAlign::Bottom  ? e.box.bottom() + 1 - height
                                      : e.box.top() + (e.box.height() - height) / 2;
    for (const QString &c : characters) {
        const QRect place(left, top, cell, cell);
        if (kTurned.contains(c)) {
            painter.save();
            // The origin moves to the cell's middle first, so that the rotation turns the
            // character in its place and not around the ticket's corner.
            painter.translate(place.center() + QPointF(0.5, 0.5));
            painter.rotate(90);
            painter.drawText(QRectF(-cell / 2.0, -cell / 2.0, cell, cell), Qt::AlignCenter, c);
            painter.restore();
        } else {
            painter.drawText(place, Qt::AlignCenter, c);
        }
        top += cell;
    }
}

void draw(QPainter &painter, const TextElement &e, const TicketFields &fields)
{
    const QString text = e.text.expand(fields);
    if (text.isEmpty() || e.box.isEmpty())
        return;
    painter.save();
    // Intersecting keeps the ticket's own clip in force; replacing it would let a box that reaches
    // past the ticket draw there.
    painter.setClipRect(e.box, Qt::IntersectClip);
    painter.setFont(fontOf(e));
    painter.setPen(e.color);
    if (e.vertical)
        drawVertical(painter, e, text);
    else
        painter.drawText(e.box, int(alignmentOf(e)), text);
    painter.restore();
}

void draw(QPainter &painter, const LineElement &e, const TicketFields &)
{
    painter.save();
    // A flat cap ends the line at its end points instead of half a pen width beyond them.
    painter.setPen(QPen(e.color, e.width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(e.line);
    painter.restore();
}

void draw(QPainter &painter, const RectElement &e, const TicketFields &)
{
    if (e.box.isEmpty())
        return;
    if (e.fill)
        painter.fillRect(e.box, *e.fill);
    if (e.outline) {
        painter.save();
        // The outline lies inside the box, as wide as it is asked to be; in
        // a box narrower than two widths it fills the box and no more.
        painter.setClipRect(e.box, Qt::IntersectClip);
        painter.setPen(QPen(*e.outline, e.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = e.width / 2.0;
        painter.drawRect(QRectF(e.box).adjusted(inset, inset, -inset, -inset));
        painter.restore();
    }
}

void draw(QPainter &painter, const PictureElement &e, const TicketFields &)
{
    if (e.image.isNull() || e.box.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(e.box), e.image);
    painter.restore();
}

// Whole device pixels per module, so that every bar keeps its width; the
// code is centred in its box and clipped to it when the box is too small.
void draw(QPainter &painter, const BarcodeElement &e, const TicketFields &fields)
{
    if (e.box.isEmpty())
        return;
    const auto modules = encodeBarcode(e.symbology, e.data.expand(fields).toUtf8());
    if (!modules)
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int across = modules->width();
    const int boxW = int(std::floor(e.box.width() * ratio));
    const int boxH = int(std::floor(e.box.height() * ratio));
    // With a ratio of 2, a box 150 wide and a code of 101 modules, boxW is 300 and a module gets 2
    // pixels: the code takes 202, with 49 left on each side. A box too narrow gives 0, which is
    // raised to 1 below.
    int module = boxW / across;
    if (!isLinear(e.symbology))
        module = std::min(module, boxH / modules->height());
    module = std::max(module, 1);
    // Placed on whole device pixels too, so that no bar straddles two.
    const int widthPx = module * across;
    const int heightPx = isLinear(e.symbology) ? boxH : module * modules->height();
    const int leftPx = int(std::ceil(e.box.left() * ratio)) + (boxW - widthPx) / 2;
    const int topPx = int(std::ceil(e.box.top() * ratio)) + (boxH - heightPx) / 2;
    const QRectF target(leftPx / ratio, topPx / ratio, widthPx / ratio, heightPx / ratio);
    QImage bars = *modules;
    // Index 0 stays transparent, so the spaces show whatever was drawn beneath the code.
    bars.setColor(1, e.color.rgba());
    painter.save();
    painter.setClipRect(e.box, Qt::IntersectClip);
    // Smoothing would blend bars into spaces when the modules are enlarged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, bars);
    painter.restore();
}

} // namespace

void drawTicket(const TicketPlugin &plugin, QPainter &painter, const TicketFields &fields)
{
    painter.save();
    painter.setClipRect(QRect(0, 0, plugin.info.PrevWidth, plugin.info.PrevHeight), Qt::IntersectClip);
    // List order is drawing order: a later element covers an earlier one. A new type in Element
    // needs its own draw overload with these parameters, or this does not compile.
    for (const Element &element : plugin.elements)
        std::visit([&](const auto &e) { draw(painter, e, fields); }, element);
    painter.restore();
}

} // namespace ticket
