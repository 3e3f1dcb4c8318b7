#pragma once

#include "core/editor/RouteDocument.h"

#include <QAbstractTableModel>

// The route as the triangular chart: a row per stop where one gets off, a
// column per ticket number taken at boarding (in the order of the stops
// issuing them), each cell Fare(ticket) of that row. Cells above the
// diagonal, for tickets not yet issued, are shaded but editable, so that a
// stray fare there can be seen and cleared. Columns no stop's ticket names
// are shown on request.
class ChartModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ChartModel(RouteDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Every fare column 1..150 instead of the chart's, for the values a
    // chart has no column for (stepping sounds, data for the info digits).
    void setAllColumns(bool all);
    bool allColumns() const { return all_; }

    // The fare column (ticket number) of a chart column.
    int ticketOf(int column) const;
    // True for a cell whose ticket an earlier stop issues.
    bool belowDiagonal(const QModelIndex &index) const;

private:
    void refresh();
    QVector<ChartColumn> currentColumns() const;

    RouteDocument &document_;
    QVector<ChartColumn> columns_;
    int rows_ = 0;
    bool all_ = false;
};
