/*
 * Paints the front of the fare display from gradients, filled shapes and text, working from back
 * to front: bezel, face, stop-name slot, fare cells, printed legends. The bezel and the face cover
 * the areas the later steps draw on, so they have to come first. Slot, cells and captions take
 * their places from the panel layout, converted from twips to whole pixels. Painting is done in
 * logical pixels; render only supplies a transparent image with its device pixel ratio set.
 */
#include "core/panel/BuiltInPanelPicture.h"

#include "core/degit/SevenSegmentFont.h"
#include "core/panel/PanelLayout.h"
#include "core/panel/PanelStyle.h"
#include "core/text/Fonts.h"

#include <QLinearGradient>
#include <QPainter>

namespace builtinpanel {

namespace {

using namespace panellayout;

// The moulded bezel and the face behind the acrylic.
constexpr int kBezel = 7;
const QColor kBezelLight(0xdc, 0xdc, 0xd8);
const QColor kBezelDark(0xb0, 0xb0, 0xab);
const QColor kBezelHighlight(0xf4, 0xf4, 0xf1);
const QColor kBezelShadow(0x86, 0x86, 0x82);
const QColor kOutline(0x5a, 0x5a, 0x57);
const QColor kFace(0x08, 0x08, 0x08);
const QColor kFaceRim(0x00, 0x00, 0x00);

// The stop-name display's slot and the fare cells' frames.
constexpr int kSlotMargin = 4;
const QColor kSlot(0x3a, 0x3a, 0x3a);
const QColor kSlotRimDark(0x1c, 0x1c, 0x1c);
const QColor kSlotRimLight(0x55, 0x55, 0x55);
const QColor kDisplayWindow(0x12, 0x12, 0x12);
using panelstyle::kCellWindow;
using panelstyle::kFrame;
using panelstyle::kFrameMargin;
using panelstyle::kFrameRim;
using panelstyle::kUnlit;
using panelstyle::legendFont;
constexpr int kDigitPositions = 4;

// Printed legends.
const QColor kLegend(0xf2, 0xf2, 0xf2);
const QColor kNote(0xd0, 0xd0, 0xd0);
constexpr int kLegendPx = 12;
constexpr int kCaptionPx = 11;
constexpr int kNotePx = 12;
constexpr int kNoteGap = 9;
// The maker's mark at the face's bottom-right corner.
const QColor kMark(0x62, 0x62, 0x60);
constexpr int kMarkPx = 9;
constexpr int kMarkInset = 8;

void paintBezel(QPainter &p)
{
    const QRectF outer(0, 0, kWindowWidthPx, kWindowHeightPx);
    QLinearGradient g(0, 0, 0, kWindowHeightPx);
    g.setColorAt(0, kBezelLight);
    g.setColorAt(1, kBezelDark);
    p.fillRect(outer, g);

    // Raised edge: lit from the top left.
    p.setPen(QPen(kBezelHighlight, 1));
    // Coordinates ending in .5 put a one-pixel pen in the middle of a pixel row: a line at 1.5
    // fills the row from 1 to 2, where a whole number would smear it over two rows under
    // antialiasing.
    p.drawLine(QPointF(1.5, 1.5), QPointF(kWindowWidthPx - 2.5, 1.5));
    p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, kWindowHeightPx - 2.5));
    p.setPen(QPen(kBezelShadow, 1));
    p.drawLine(QPointF(2.5, kWindowHeightPx - 1.5), QPointF(kWindowWidthPx - 1.5, kWindowHeightPx - 1.5));
    p.drawLine(QPointF(kWindowWidthPx - 1.5, 2.5), QPointF(kWindowWidthPx - 1.5, kWindowHeightPx - 1.5));
    // The outline takes the outermost ring of pixels, which is why the highlight and shadow lines
    // sit one pixel further in.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outer.adjusted(0.5, 0.5, -0.5, -0.5));
}

// Stacks four rounded rectangles, each leaving only a thin edge of the one below in view. The
// shadow reaches 1.5 pixels out at the top left, the highlight as far at the bottom right, the rim
// half a pixel all round, and the face itself is drawn half a pixel inside.
void paintFace(QPainter &p)
{
    const QRectF face(kBezel, kBezel, kWindowWidthPx - 2 * kBezel, kWindowHeightPx - 2 * kBezel);
    // The bezel's inner lip: shadowed at the top left, lit at the bottom right.
    p.setPen(Qt::NoPen);
    p.setBrush(kBezelShadow);
    p.drawRoundedRect(face.adjusted(-1.5, -1.5, 0.5, 0.5), 4, 4);
    p.setBrush(kBezelHighlight);
    p.drawRoundedRect(face.adjusted(-0.5, -0.5, 1.5, 1.5), 4, 4);
    p.setBrush(kFaceRim);
    p.drawRoundedRect(face.adjusted(-0.5, -0.5, 0.5, 0.5), 4, 4);
    p.setBrush(kFace);
    p.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
}

void paintSlot(QPainter &p)
{
    const QRectF display = twips::roundToPixels(kChimeiCtl);
    // The display is 35 by 192 pixels at (28, 20), so a margin of 4 makes the slot 43 by 200 at
    // (24, 16).
    const QRectF slot = display.adjusted(-kSlotMargin, -kSlotMargin, kSlotMargin, kSlotMargin);
    p.setPen(Qt::NoPen);
    p.setBrush(kSlotRimDark);
    p.drawRoundedRect(slot, 6, 6);
    p.setBrush(kSlotRimLight);
    // Moved in at the top and left only, so the dark rim stays visible there; the next fill then
    // leaves this light one at the bottom and right, which makes the slot look sunken.
    p.drawRoundedRect(slot.adjusted(1, 1, 0, 0), 6, 6);
    p.setBrush(kSlot);
    p.drawRoundedRect(slot.adjusted(1, 1, -1, -1), 5, 5);
    p.setBrush(kDisplayWindow);
    p.drawRect(display);
}

// Characters set one under the other, centred on x.
void paintVertical(QPainter &p, const QString &text, qreal centreX, qreal top, int pixelSize)
{
    // Each character gets a box twice its size in width, centred on centreX, and one pixel size in
    // height. The text is cut by UTF-16 unit, so a character made of two units would be split.
    p.setFont(legendFont(pixelSize, false));
    p.setPen(kLegend);
    const qreal advance = pixelSize;
    for (int i = 0; i < text.size(); ++i) {
        const QRectF box(centreX - pixelSize, top + i * advance, 2 * pixelSize, advance);
        p.drawText(box, Qt::AlignCenter, text.mid(i, 1));
    }
}

void paintLegends(QPainter &p)
{
    const QRect display = twips::roundToPixels(kChimeiCtl);
    const QRect firstCell = twips::roundToPixels(fareCell(1));
    // Between the slot and the first column of cells.
    const qreal column = (display.right() + 1 + kSlotMargin + firstCell.left() - kFrameMargin) / 2.0;
    paintVertical(p, QStringLiteral("運賃は"), column, display.top() + 1, kLegendPx);
    const int untilLength = 2;
    // Counted back from the display's bottom edge: 212 - 2 * 12 = 188 is the top of the first
    // character, so the second ends level with the display.
    paintVertical(
        p, QStringLiteral("まで"), column, display.bottom() + 1 - untilLength * kLegendPx, kLegendPx);

    const QRect firstLabel = twips::roundToPixels(ticketLabel(1));
    p.setFont(legendFont(kCaptionPx, false));
    p.setPen(kLegend);
    // The box runs from y 9 to 25, where the first ticket label begins, and is wide enough for
    // three characters and 4 pixels to spare.
    p.drawText(QRectF(firstCell.left() - kFrameMargin, kBezel + 2, 3 * kCaptionPx + 4,
                   firstLabel.top() - kBezel - 2),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("整理券"));

    const QRect lastCell = twips::roundToPixels(fareCell(kFareCells));
    p.setFont(legendFont(kNotePx, false));
    p.setPen(kNote);
    p.drawText(QRectF(firstCell.left() - kFrameMargin, lastCell.bottom() + 1 + kNoteGap, 400, kNotePx + 6),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("小児半額　10円単位に切り上げ"));

    QFont mark = legendFont(kMarkPx, true);
    mark.setItalic(true);
    mark.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(mark);
    p.setPen(kMark);
    const QRectF face(kBezel, kBezel, kWindowWidthPx - 2 * kBezel, kWindowHeightPx - 2 * kBezel);
    p.drawText(face.adjusted(0, 0, -kMarkInset, -kMarkInset / 2.0), Qt::AlignRight | Qt::AlignBottom,
        QStringLiteral("MICHIKAZE"));
}

void paintCells(QPainter &p)
{
    // The eights of the fare cells' own standard look, unlit.
    const SevenSegmentFont unlit(DegitTypeface::A, 0, DegitPlatform::current());
    for (int k = 1; k <= kFareCells; ++k) {
        const QRectF cell = twips::roundToPixels(fareCell(k));
        // Of the two pixels of margin, the rim keeps the outer one and the frame the inner one;
        // the window then fills the cell itself.
        const QRectF frame = cell.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
        p.setPen(Qt::NoPen);
        p.setBrush(kFrameRim);
        p.drawRoundedRect(frame, 1.5, 1.5);
        p.setBrush(kFrame);
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 1, 1);
        p.fillRect(cell, kCellWindow);
        unlit.draw(p, cell.topLeft(), QString(kDigitPositions, QLatin1Char('8')), kUnlit);
    }
}

} // namespace

QSize size()
{
    return QSize(kWindowWidthPx, kWindowHeightPx);
}

void paint(QPainter &painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintBezel(painter);
    paintFace(painter);
    paintSlot(painter);
    paintCells(painter);
    paintLegends(painter);
    painter.restore();
}

QImage render(qreal dpr)
{
    // A ratio of 1.5 gives 846 by 351 device pixels. The ratio is set before the painter is
    // opened, so that paint can go on using logical pixels, and the fill is needed because a new
    // QImage holds undefined pixels.
    QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

} // namespace builtinpanel
