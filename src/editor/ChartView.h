#pragma once

#include <QTableView>

class ChartModel;
class RouteDocument;

// The chart, worked like a spreadsheet: arrows, Tab and Enter move, typing
// starts an entry, Enter ends it and goes down, Delete clears the selected
// cells, and ranges are copied and pasted tab-separated, to and from
// spreadsheet programs.
class ChartView : public QTableView {
    Q_OBJECT
public:
    ChartView(ChartModel &model, RouteDocument &document, QWidget *parent = nullptr);

    // The selected cells (their bounding rectangle) as tab-separated text.
    QString selectedText() const;
    void copySelection() const;
    // Pastes `text` with its top-left at the current cell, cut at the edges;
    // one undo step. A cell that is no fare refuses the whole paste.
    bool pasteText(const QString &text);
    void paste();
    void clearSelected();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    ChartModel &model_;
    RouteDocument &document_;
};
