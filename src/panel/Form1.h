#pragma once

#include "core/panel/PanelLayout.h"
#include "core/panel/PanelPicture.h"

#include <QImage>
#include <QPointer>
#include <QTime>
#include <QWidget>
#include <array>
#include <functional>

class M_Degit;
class ChimeiCtl_B;
class QLabel;
class QTimer;

// The panel window: the on-screen fare display. Borderless and slightly
// rounded, it shows its panel picture with the fare cells, their ticket-number
// labels, the stop-name display and two (hidden) clock cells on top. Everything
// it shows is written into it by the control panel and the options; of its
// own it only drags, ticks the clock and copies a cell's setup to all cells.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    // Controls, by their index as on the device. Out-of-range indexes give
    // nullptr.
    M_Degit *Degit(int index) const; // 0 (hidden) .. 24
    M_Degit *TimeDegit(int index) const; // 0, 1
    // The fare cells as the program starts them: the device's digit style,
    // reset and dark.
    void InitDegits();
    QLabel *lblSeiriNum(int index) const; // 0 (hidden) .. 24
    ChimeiCtl_B *ChimeiCtl() const { return chimei_; }
    QTimer *Timer1() const { return timer1_; }

    // The clock tick: hour and minute of the clock into the clock cells.
    void Timer1_Timer();
    // Where the clock reads the time; the system clock unless a test sets one.
    void setClock(std::function<QTime()> clock);

    // The background picture (`Picture`).
    void setPicture(const PanelPicture &picture);
    const PanelPicture &picture() const { return picture_; }
    // The picture holders imgRes(0..2); imgRes(0) holds the built-in picture.
    const PanelPicture &imgRes(int index) const;
    void setImgRes(int index, const PanelPicture &picture);

    // The window disabled while a cell's setup dialog is open.
    void setControlPanel(QWidget *frmCtl) { controlPanel_ = frmCtl; }
    // Opens the setup dialog of fare cell `index` and, when confirmed, gives
    // its zero mode, shift and zero filling to all 24 fare cells.
    void Degit_DblClick(int index);

    // The window's top-left corner in twips, the settings file's unit.
    QPoint positionTwips() const;
    void setPositionTwips(QPoint position);

    // Caption "ミチカゼ - 型番:" + the executable's base name (the model number).
    void setModelCaption(const QString &baseName);
    // The rounded region of start-up: the window's rectangle with corners cut
    // by a 2 × 2 ellipse.
    void applyRoundRegion();

    // The window as shown, at scale 1; works whether or not it is on screen.
    QImage renderImage() const;

signals:
    // A right click on the panel: the program's own menu opens there.
    void contextMenuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createCells();
    void createLabels();
    void createStopNameDisplay();

    std::array<M_Degit *, kFareCells + 1> degit_ {};
    std::array<M_Degit *, 2> timeDegit_ {};
    std::array<QLabel *, kFareCells + 1> labels_ {};
    ChimeiCtl_B *chimei_ = nullptr;
    QTimer *timer1_ = nullptr;
    std::function<QTime()> clock_;

    PanelPicture picture_;
    // The picture as last painted, at the ratio of the device it went to:
    // the window repaints from it rather than drawing the picture again.
    QImage background_;
    std::array<PanelPicture, 3> imgRes_;
    QPointer<QWidget> controlPanel_;

    // A drag moved by hand where the window system cannot move the window.
    bool dragging_ = false;
    QPoint dragOffset_;
};
