/*
 * Shows the fare chart as a grid and turns keys and clipboard text into changes of it. Copying
 * reads displayed text through the model, while paste and clear collect a list of cells and hand
 * it to the document in one setFares call with an undo label. Key handling comes first: keys the
 * chart does not claim, or pressed while a cell is being edited, go on to QTableView.
 */
#include "editor/ChartView.h"

#include "core/editor/PastedRange.h"
#include "core/editor/RouteDocument.h"
#include "editor/ChartModel.h"
#include "reslib/Interaction.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace {

constexpr int kCellWidth = 46;

} // namespace

ChartView::ChartView(ChartModel &model, RouteDocument &document, QWidget *parent)
    : QTableView(parent)
    , model_(model)
    , document_(document)
{
    setObjectName(QStringLiteral("chart"));
    setModel(&model_);
    // A selection is kept to one rectangle, the shape that tab-separated text can carry.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
        | QAbstractItemView::EditKeyPressed);
    horizontalHeader()->setDefaultSectionSize(kCellWidth);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setTabKeyNavigation(true);
}

QString ChartView::selectedText() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    // The indexes come in no promised order, so both corners are found by minimum and maximum over
    // them. Cells at rows 2 to 4 and columns 1 to 3 give three lines of three fields.
    int top = selected.first().row(), bottom = top, left = selected.first().column(), right = left;
    for (const QModelIndex &i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    pastedrange::Cells cells;
    for (int r = top; r <= bottom; ++r) {
        QStringList row;
        for (int c = left; c <= right; ++c)
            row << model_.data(model_.index(r, c), Qt::DisplayRole).toString();
        cells << row;
    }
    return pastedrange::format(cells);
}

void ChartView::copySelection() const
{
    QApplication::clipboard()->setText(selectedText());
}

bool ChartView::pasteText(const QString &text)
{
    // Without a current cell the paste starts at the top left. In a chart with no cells that index
    // is invalid too, and nothing is pasted.
    const QModelIndex start = currentIndex().isValid() ? currentIndex() : model_.index(0, 0);
    if (!start.isValid())
        return false;
    auto cells = pastedrange::parse(text);
    if (!cells) {
        interaction::message(this, cells.error().message, QStringLiteral("貼り付け"), QMessageBox::Warning);
        return false;
    }
    // Both checks come before any change is collected, so a refused paste leaves the fares as they
    // were.
    const auto fares = pastedrange::fares(*cells);
    if (!fares) {
        interaction::message(this,
            QStringLiteral("%1行目 %2列: %3")
                .arg(fares.error().row)
                .arg(fares.error().column)
                .arg(fares.error().message),
            QStringLiteral("貼り付け"), QMessageBox::Warning);
        return false;
    }
    QVector<RouteDocument::Cell> changes;
    int bottom = start.row();
    int right = start.column();
    for (int r = 0; r < fares->size(); ++r)
        for (int c = 0; c < fares->at(r).size(); ++c) {
            const int row = start.row() + r;
            const int column = start.column() + c;
            // Fares beyond the last row or column are dropped one by one. With 10 columns and the
            // cursor at column 8, a row of three fills columns 8 and 9 and loses its third fare.
            if (row >= model_.rowCount() || column >= model_.columnCount())
                continue;
            // The document wants the ticket number, not the chart column. A pasted cell without a
            // value writes 0 over the old fare.
            changes << RouteDocument::Cell { row, model_.ticketOf(column),
                fares->at(r).at(c).value_or(qint16(0)) };
            bottom = std::max(bottom, row);
            right = std::max(right, column);
        }
    document_.setFares(changes, QStringLiteral("貼り付け"));
    selectionModel()->select(
        QItemSelection(start, model_.index(bottom, right)), QItemSelectionModel::ClearAndSelect);
    return true;
}

void ChartView::paste()
{
    pasteText(QApplication::clipboard()->text());
}

void ChartView::clearSelected()
{
    QVector<RouteDocument::Cell> changes;
    for (const QModelIndex &i : selectionModel()->selectedIndexes())
        changes << RouteDocument::Cell { i.row(), model_.ticketOf(i.column()), 0 };
    document_.setFares(changes, QStringLiteral("消去"));
}

void ChartView::keyPressEvent(QKeyEvent *event)
{
    // While a cell is open for entry, these keys must not copy, clear or move over the chart.
    if (state() != QAbstractItemView::EditingState) {
        if (event->matches(QKeySequence::Copy))
            return copySelection();
        if (event->matches(QKeySequence::Paste))
            return (void)paste();
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
            return clearSelected();
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            const int step = event->modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1;
            // Shift goes up instead of down, and the cursor stops at the first and last row. A
            // valid current index means at least one row, so the upper bound is never below 0.
            const int row = std::clamp(currentIndex().row() + step, 0, model_.rowCount() - 1);
            setCurrentIndex(model_.index(row, currentIndex().column()));
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void ChartView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter ends the entry and goes down, as in a spreadsheet.
    const bool down = hint == QAbstractItemDelegate::SubmitModelCache;
    // The hint is replaced by NoHint so that the base class only closes the editor, and the move
    // down is made here. In the last row the cursor stays.
    QTableView::closeEditor(editor, down ? QAbstractItemDelegate::NoHint : hint);
    if (down && currentIndex().isValid() && currentIndex().row() + 1 < model_.rowCount())
        setCurrentIndex(model_.index(currentIndex().row() + 1, currentIndex().column()));
}
