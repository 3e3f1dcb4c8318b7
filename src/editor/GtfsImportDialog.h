#pragma once

#include "core/gtfs/Feed.h"

#include <QDialog>
#include <QString>

class QTreeWidget;
class QPushButton;

// GTFSから読み込み: the routes of a feed, each with its stop patterns (stop
// count, first and last stop, trips, whether the fares cover it), to choose
// the one to edit.
class GtfsImportDialog : public QDialog {
    Q_OBJECT
public:
    GtfsImportDialog(const gtfs::Feed &feed, QWidget *parent = nullptr);

    // The chosen route and the trip standing for its pattern; empty when
    // no pattern is chosen.
    QString routeId() const;
    QString tripId() const;
    QTreeWidget *tree() const { return tree_; }

private:
    QTreeWidget *tree_ = nullptr;
    QPushButton *ok_ = nullptr;
};
