#pragma once

#include "core/editor/FareFill.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;
class QTableWidget;

// "距離制運賃": the base fare, the distance it covers, the yen added per
// kilometre started beyond it, and each stop's kilometre post.
class DistanceFillDialog : public QDialog {
    Q_OBJECT
public:
    DistanceFillDialog(
        const RouteContent &content, const QVector<double> &kmPosts, QWidget *parent = nullptr);

    farefill::ByDistance rule() const;
    QVector<double> kmPosts() const;

private:
    QSpinBox *baseFare_ = nullptr;
    QDoubleSpinBox *baseKm_ = nullptr;
    QSpinBox *perKm_ = nullptr;
    QTableWidget *posts_ = nullptr;
};
