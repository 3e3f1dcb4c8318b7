#pragma once

#include "core/fare/FareRecord.h"

#include <QSizeF>
#include <QString>
#include <QVector>

class QPainter;
class QRectF;

// The triangular fare chart as it hangs in a bus or is printed on a
// timetable: stop names written vertically above the diagonal, each with
// its ticket number, and below the diagonal the fare from the stop of the
// column to the stop of the row. A fare table the chart cannot express is
// drawn as a table by ticket number instead, with a note saying so.
// Columns holding control values rather than fares are left out.
// Everything is drawn as text, so PDF and SVG files keep it selectable.
class ChartPicture {
public:
    // `route` is the route number for the title; empty for none.
    ChartPicture(const QVector<FareRecord> &records, const QString &route);

    bool triangular() const { return triangular_; }
    // Columns beyond the fare cells that no stop's ticket names: they hold
    // control values (step sounds, data), not fares, and are not drawn.
    const QVector<int> &controlColumns() const { return controlColumns_; }
    QString title() const;
    // The note under a table drawn by ticket number; empty for a chart.
    QString note() const;

    // The picture's own size in its drawing units (a cell is 40 wide).
    QSizeF size() const;
    // Draws the picture scaled to fit `target`, centred, keeping its shape.
    void paint(QPainter &painter, const QRectF &target) const;

private:
    void paintTriangle(QPainter &painter) const;
    void paintTable(QPainter &painter) const;
    void paintTitle(QPainter &painter, double width) const;
    int nameCharacters() const;

    QVector<FareRecord> records_;
    QString route_;
    bool triangular_ = false;
    // The columns of the table drawn by ticket number.
    QVector<int> tableColumns_;
    QVector<int> controlColumns_;
};
