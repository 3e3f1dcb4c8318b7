/*
 * Draws the fares of a route as a chart, either as a triangle of stops or as a table by ticket
 * number. The constructor chooses the form once and prepares its own copy of the records. The size
 * is computed in drawing units, and painting scales those units to the target. The size must
 * therefore agree with the positions that the triangle and table painting use, or the chart would
 * be cut off or leave a gap.
 */
#include "core/fare/ChartPicture.h"

#include "core/chimei/VerticalForms.h"
#include "core/fare/FareChart.h"
#include "core/panel/FareCells.h"
#include "core/text/Fonts.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <algorithm>

namespace {

// Drawing units: a fare cell is kCell wide and kRow high.
constexpr double kCell = 40;
constexpr double kRow = 24;
constexpr double kGlyph = 22; // one character of a vertical name
constexpr double kTitle = 44;
constexpr double kNote = 30;
constexpr double kTableName = 200; // the name column of the table form
constexpr double kLine = 0.8;

const QColor kInk(0x20, 0x20, 0x20);
const QColor kNoTicketShade(0xE4, 0xE4, 0xE4);
const QColor kDiagonal(0xFF, 0xF4, 0xD6);

QFont gothic(double pixels, bool bold = false)
{
    QFont font(fonts::familyFor(QStringLiteral("ＭＳ ゴシック")));
    // Pixel sizes are whole numbers and must be above 0, so 24 * 0.62 = 14.88 becomes 14 and tiny
    // values become 1.
    font.setPixelSize(std::max(1, int(pixels)));
    font.setBold(bold);
    // Vector text at any scale: no hinting to a device's pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline));
    return font;
}

QString fareText(qint16 fare)
{
    // Only 0 is left blank; a negative value is printed as it is.
    return fare == 0 ? QString() : QString::number(fare);
}

// One character of a vertical name: marks that vertical writing turns are
// drawn turned, the small stop and comma in the upper right.
void drawUpright(QPainter &painter, const QRectF &box, const QString &glyph)
{
    if (chimei::turnsInVerticalWriting(glyph)) {
        painter.save();
        // The origin moves to the middle of the box before the turn, so the glyph turns on the
        // spot. The rectangle is then given around that origin with width and height exchanged.
        painter.translate(box.center());
        painter.rotate(90);
        painter.drawText(
            QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width()), Qt::AlignCenter, glyph);
        painter.restore();
        return;
    }
    const double shift = chimei::shiftsInVerticalWriting(glyph) ? box.height() * 0.45 : 0;
    painter.drawText(box.translated(shift, -shift), Qt::AlignCenter, glyph);
}

} // namespace

ChartPicture::ChartPicture(const QVector<FareRecord> &records, const QString &route)
    : records_(records)
    , route_(route)
{
    // The columns that some stop's ticket number names, with ticket k at index k - 1.
    std::array<bool, kFareColumns> named {};
    for (const FareRecord &r : records)
        if (farechart::hasColumn(r.SeiriNum))
            named[size_t(r.SeiriNum - 1)] = true;
    // Columns past the first page that no ticket names are not treated as fares. They are cleared
    // in the chart's own copy, and the ones that held a value are remembered in controlColumns_.
    // The lower columns are never cleared.
    for (int k = kFareCells + 1; k <= kFareColumns; ++k) {
        if (named[size_t(k - 1)])
            continue;
        bool used = false;
        for (FareRecord &r : records_) {
            // The value has to be looked at before the next line clears it.
            used = used || r.Fare[size_t(k - 1)] != 0;
            r.Fare[size_t(k - 1)] = 0;
        }
        if (used)
            controlColumns_ << k;
    }
    // Tested after the clearing, so that values in those columns cannot rule out the triangle. An
    // empty route gets the table form.
    triangular_ = !records_.isEmpty() && !farechart::obstacle(records_);
    if (triangular_)
        return;
    // By ticket number: every column that holds a fare or that a stop's
    // ticket names.
    std::array<bool, kFareColumns> used {};
    // as_const keeps the loop from detaching the shared vector, which would copy it for nothing.
    for (const FareRecord &r : std::as_const(records_)) {
        for (int k = 1; k <= kFareColumns; ++k)
            used[size_t(k - 1)] = used[size_t(k - 1)] || r.fare(k) != 0;
        if (farechart::hasColumn(r.SeiriNum))
            used[size_t(r.SeiriNum - 1)] = true;
    }
    for (int k = 1; k <= kFareColumns; ++k)
        if (used[size_t(k - 1)])
            tableColumns_ << k;
}

QString ChartPicture::title() const
{
    QString text = route_.isEmpty() ? QString() : QStringLiteral("系統 %1　").arg(route_);
    // Both names are filled in by one arg() call, so a "%2" inside the first name is not taken for
    // a placeholder.
    if (!records_.isEmpty())
        text += QStringLiteral("%1 → %2　").arg(records_.first().Chimei, records_.last().Chimei);
    return text + QStringLiteral("運賃表");
}

QString ChartPicture::note() const
{
    if (triangular_)
        return {};
    return QStringLiteral("三角表にできない運賃があるため、整理券番号ごとに表示しています"
                          "（The fares cannot be drawn as a triangular chart; shown by ticket number）");
}

int ChartPicture::nameCharacters() const
{
    int most = 1;
    // Counts code points, so a character stored as a surrogate pair takes one place, just as
    // paintTriangle draws it. The minimum of 1 leaves room for a name even when all are empty.
    for (const FareRecord &r : records_)
        most = std::max(most, int(r.Chimei.toUcs4().size()));
    return most;
}

QSizeF ChartPicture::size() const
{
    const int n = int(records_.size());
    // Ten stops with a longest name of 5 characters give 10 * 40 = 400 by 44 + 5 * 22 + 10 * 24 =
    // 394.
    if (triangular_)
        return { std::max(n, 1) * kCell, kTitle + nameCharacters() * kGlyph + n * kRow };
    // The extra row is the table's heading. Ten stops and 6 columns give 200 + 240 = 440 by 44 +
    // 11 * 24 + 30 = 338.
    return { kTableName + std::max<int>(tableColumns_.size(), 1) * kCell, kTitle + kRow * (n + 1) + kNote };
}

void ChartPicture::paint(QPainter &painter, const QRectF &target) const
{
    const QSizeF own = size();
    // The smaller ratio keeps the proportions and fits the chart into the target both ways.
    const double scale = std::min(target.width() / own.width(), target.height() / own.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The transformations act on the drawing in reverse order: the chart is first centred on the
    // origin, then scaled, then moved to the middle of the target.
    painter.translate(target.center());
    painter.scale(scale, scale);
    painter.translate(-own.width() / 2, -own.height() / 2);
    painter.fillRect(QRectF(QPointF(0, 0), own), Qt::white);
    paintTitle(painter, own.width());
    if (triangular_)
        paintTriangle(painter);
    else
        paintTable(painter);
    painter.restore();
}

void ChartPicture::paintTitle(QPainter &painter, double width) const
{
    painter.setPen(kInk);
    QFont font = gothic(kTitle * 0.5, true);
    // A long title on a narrow chart shrinks rather than being cut.
    const double room = width - 8;
    const double wide = QFontMetricsF(font).horizontalAdvance(title());
    // The size shrinks in proportion: with 150 units of room and a title 300 wide, 22 becomes 11.
    if (wide > room)
        font.setPixelSize(std::max(1, int(font.pixelSize() * room / wide)));
    painter.setFont(font);
    painter.drawText(QRectF(4, 0, room, kTitle), Qt::AlignLeft | Qt::AlignVCenter, title());
}

void ChartPicture::paintTriangle(QPainter &painter) const
{
    const int n = int(records_.size());
    const double nameHeight = nameCharacters() * kGlyph;
    const double top = kTitle + nameHeight; // the top of row 1
    // Rows and columns count from 1. Stop j owns column j, and its fares run down from the
    // diagonal to the later stops.
    auto cell = [&](int row, int column) {
        return QRectF((column - 1) * kCell, top + (row - 1) * kRow, kCell, kRow);
    };
    const QPen line(kInk, kLine);
    const QFont fareFont = gothic(kRow * 0.62);
    const QFont ticketFont = gothic(kRow * 0.62, true);
    const QFont nameFont = gothic(kGlyph * 0.82);
    for (int j = 1; j <= n; ++j) {
        const FareRecord &stop = records_.at(j - 1);
        const bool issues = farechart::hasColumn(stop.SeiriNum);
        // The name stands upright, character under character, above the
        // stop's own diagonal cell, which holds its ticket number.
        const QRectF diagonal = cell(j, j);
        // All name boxes are as high as the longest name needs, so the one of stop 1 begins right
        // below the title and the others step down with the diagonal.
        const QRectF nameBox(diagonal.left(), diagonal.top() - nameHeight, kCell, nameHeight);
        painter.fillRect(nameBox.united(diagonal), kDiagonal);
        painter.setPen(line);
        painter.drawRect(nameBox.united(diagonal));
        painter.setFont(nameFont);
        const QVector<uint> characters = stop.Chimei.toUcs4();
        for (int i = 0; i < characters.size(); ++i) {
            const char32_t c = characters.at(i);
            const QString glyph = QString::fromUcs4(&c, 1);
            const QRectF box(nameBox.left(), nameBox.top() + i * kGlyph, kCell, kGlyph);
            drawUpright(painter, box, glyph);
        }
        painter.setFont(ticketFont);
        painter.drawText(
            diagonal, Qt::AlignCenter, issues ? QString::number(stop.SeiriNum) : QStringLiteral("－"));
        painter.setFont(fareFont);
        for (int r = j + 1; r <= n; ++r) {
            const QRectF box = cell(r, j);
            // The fares of a stop without a ticket column are shaded. The shade goes down before
            // the frame and the text, which it would otherwise cover.
            if (!issues)
                painter.fillRect(box, kNoTicketShade);
            painter.drawRect(box);
            // A pair of stops without a fare keeps an empty frame.
            if (const auto fare = farechart::fareBetween(records_, j, r))
                painter.drawText(
                    box.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, fareText(*fare));
        }
    }
}

void ChartPicture::paintTable(QPainter &painter) const
{
    const int n = int(records_.size());
    const QPen line(kInk, kLine);
    painter.setPen(line);
    const QFont font = gothic(kRow * 0.62);
    const QFont bold = gothic(kRow * 0.62, true);
    const double top = kTitle;
    painter.setFont(bold);
    painter.drawText(QRectF(0, top, kTableName, kRow).adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("停留所（整理券）／整理券番号"));
    for (int c = 0; c < tableColumns_.size(); ++c) {
        const QRectF box(kTableName + c * kCell, top, kCell, kRow);
        painter.fillRect(box, kDiagonal);
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, QString::number(tableColumns_.at(c)));
    }
    for (int r = 1; r <= n; ++r) {
        const FareRecord &stop = records_.at(r - 1);
        // Row 0 is the heading, so stop 1 starts at 44 + 24 = 68.
        const double y = top + r * kRow;
        const QRectF nameBox(0, y, kTableName, kRow);
        painter.drawRect(nameBox);
        painter.setFont(font);
        painter.drawText(nameBox.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("%1 %2（%3）").arg(r).arg(stop.Chimei).arg(stop.SeiriNum));
        // Walks the same list as the heading, so each fare stands under its own ticket number even
        // where numbers are skipped.
        for (int c = 0; c < tableColumns_.size(); ++c) {
            const QRectF box(kTableName + c * kCell, y, kCell, kRow);
            painter.drawRect(box);
            painter.drawText(box.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                fareText(stop.fare(tableColumns_.at(c))));
        }
    }
    QFont small = gothic(kNote * 0.4);
    // The note shrinks to the width as the title does, since a table with few columns is narrower
    // than the text.
    const double room = size().width() - 8;
    const double wide = QFontMetricsF(small).horizontalAdvance(note());
    if (wide > room)
        small.setPixelSize(std::max(1, int(small.pixelSize() * room / wide)));
    painter.setFont(small);
    // Lies below the heading and n stop rows, in the strip of height kNote that size() reserves.
    painter.drawText(QRectF(4, top + (n + 1) * kRow, room, kNote), Qt::AlignLeft | Qt::AlignVCenter, note());
}
