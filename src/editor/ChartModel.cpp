/*
 * Shows a route document's fares as an editable table, with stops as rows and tickets as columns.
 * The fares and names stay in the document and are read on each request; the model keeps only the
 * table's shape, columns_ and rows_. Edits go to the document through setData(), and its
 * contentChanged signal runs refresh(), which compares the new shape with the kept one to choose
 * between a reset and a plain update.
 */
#include "editor/ChartModel.h"

#include <QBrush>
#include <QColor>

namespace {

const QColor kNotIssued(0xE8, 0xE8, 0xE8);
const QColor kStrayFare(0xFF, 0xD0, 0xD0);

} // namespace

ChartModel::ChartModel(RouteDocument &document, QObject *parent)
    : QAbstractTableModel(parent)
    , document_(document)
{
    columns_ = currentColumns();
    rows_ = document_.content().stops();
    connect(&document_, &RouteDocument::contentChanged, this, &ChartModel::refresh);
}

QVector<ChartColumn> ChartModel::currentColumns() const
{
    const QVector<ChartColumn> chart = chartColumns(document_.content());
    if (!all_)
        return chart;
    // A column no stop issues counts as issued after the last stop: shaded
    // on every row.
    QVector<ChartColumn> all;
    for (int k = 1; k <= kFareColumns; ++k)
        all << ChartColumn { k, document_.content().stops() };
    // Tickets count from 1 and the list from 0, so ticket 3 is at index 2. Tickets outside 1 to
    // kFareColumns would index past the list.
    for (const ChartColumn &c : chart)
        all[c.ticket - 1].firstStop = c.firstStop;
    return all;
}

void ChartModel::setAllColumns(bool all)
{
    if (all == all_)
        return;
    all_ = all;
    refresh();
}

void ChartModel::refresh()
{
    const QVector<ChartColumn> columns = currentColumns();
    const int rows = document_.content().stops();
    // The shape is the row count plus each column's ticket and first stop. The sizes are compared
    // first, so the loop can index both lists.
    bool sameShape = rows == rows_ && columns.size() == columns_.size();
    for (int c = 0; sameShape && c < columns.size(); ++c)
        sameShape = columns.at(c).ticket == columns_.at(c).ticket
            && columns.at(c).firstStop == columns_.at(c).firstStop;
    if (!sameShape) {
        // A reset would lose the cursor; the view keeps it when only the
        // cells change, as while typing fares.
        beginResetModel();
        // Changed only between the begin and end calls, as Qt requires, since rowCount() and
        // columnCount() answer from these fields.
        columns_ = columns;
        rows_ = rows;
        endResetModel();
        return;
    }
    // An empty table has no corner cells to name in the signal.
    if (rows_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
    // Sent even when the shape is the same, because a renamed stop changes a header without
    // changing the shape.
    emit headerDataChanged(Qt::Vertical, 0, std::max(rows_ - 1, 0));
    emit headerDataChanged(Qt::Horizontal, 0, std::max(int(columns_.size()) - 1, 0));
}

int ChartModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

int ChartModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

int ChartModel::ticketOf(int column) const
{
    return column >= 0 && column < columns_.size() ? columns_.at(column).ticket : 0;
}

// A column with firstStop 2 takes fares from row 3 down; row 2 itself isn't below the diagonal.
bool ChartModel::belowDiagonal(const QModelIndex &index) const
{
    return index.isValid() && index.column() < columns_.size()
        && columns_.at(index.column()).firstStop < index.row();
}

QVariant ChartModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_.size())
        return {};
    const qint16 fare = document_.content().records.at(index.row()).fare(ticketOf(index.column()));
    switch (role) {
    case Qt::DisplayRole:
        return fare == 0 ? QString() : QString::number(fare);
    case Qt::EditRole:
        return fare == 0 ? QString() : QString::number(fare);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // On or above the diagonal an empty cell is shaded as not issued, while a fare found there
        // gets the stray colour.
        if (!belowDiagonal(index))
            return QBrush(fare == 0 ? kNotIssued : kStrayFare);
        return {};
    case Qt::ToolTipRole:
        // Must come before the lookup below: such a column's firstStop is no index into the
        // records.
        if (columns_.at(index.column()).firstStop >= rows_)
            return QStringLiteral("%1列目（整理券番号なし）").arg(ticketOf(index.column()));
        return QStringLiteral("%1 → %2（整理券 %3）")
            .arg(document_.content().records.at(columns_.at(index.column()).firstStop).Chimei,
                document_.content().records.at(index.row()).Chimei)
            .arg(ticketOf(index.column()));
    default:
        return {};
    }
}

bool ChartModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    QString text = value.toString().trimmed();
    // An emptied cell stores 0, which data() shows as empty again.
    qint16 fare = 0;
    if (!text.isEmpty()) {
        bool ok = false;
        const int n = text.toInt(&ok);
        // Checked while still an int: cast straight to 16 bits, 40000 would wrap to -25536. A
        // refused entry leaves the document untouched.
        if (!ok || n < -32768 || n > 32767)
            return false;
        fare = qint16(n);
    }
    // The fare is stored by ticket, not by column position, because the two differ when columns
    // are left out. The view is updated by refresh() once the document signals the change.
    document_.setFares({ { index.row(), ticketOf(index.column()), fare } }, QStringLiteral("運賃の入力"));
    return true;
}

Qt::ItemFlags ChartModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant ChartModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const RouteContent &content = document_.content();
    if (orientation == Qt::Vertical) {
        // Checked against the document and not rows_, since the name is read from its records.
        // Rows are numbered from 1 for display.
        if (section < 0 || section >= content.stops())
            return {};
        return QStringLiteral("%1 %2").arg(section + 1).arg(content.records.at(section).Chimei);
    }
    if (section < 0 || section >= columns_.size())
        return {};
    const ChartColumn &c = columns_.at(section);
    if (role == Qt::ToolTipRole) {
        if (c.firstStop >= content.stops())
            return QStringLiteral("%1列目: この整理券番号の停留所はありません").arg(c.ticket);
        return QStringLiteral("整理券 %1: %2 から").arg(c.ticket).arg(content.records.at(c.firstStop).Chimei);
    }
    return QString::number(c.ticket);
}
