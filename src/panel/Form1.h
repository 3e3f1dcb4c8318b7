#pragma once

#include "core/panel/PanelLayout.h"
#include "core/panel/PanelPicture.h"

#include <QImage>
#include <QPointer>
#include <QTime>
#include <QWidget>
#include <array>
#include <functional>
#include <future>
#include <optional>
#include <vector>

class M_Degit;
class ChimeiCtl_B;
class QLabel;
class QScreen;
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

    // The window as shown, at its zoom; works whether or not it is on screen.
    QImage renderImage() const;
    // Starts drawing the background picture on a thread of its own, so that
    // it is ready when the window is first painted; the paint draws it
    // itself when the picture, zoom, colour or screen changed meanwhile.
    void drawBackgroundAhead();

    // The window drawn `zoom` times as large (snapped to the zoom steps);
    // every part is placed and drawn at that size. In full screen the zoom
    // is the one the window returns to.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    double windowZoom() const { return windowZoom_; }
    // A part laid over the panel by its design rectangle (at zoom 1); placed
    // again whenever the zoom changes.
    void place(QWidget *part, const QRect &design);

    // Full screen on `screen` (the window's own when none): the panel at the
    // largest zoom that fits, centred, black around it, the pointer hidden
    // after two seconds still. Leaving restores the window as it was.
    void enterFullScreen(QScreen *screen = nullptr);
    void leaveFullScreen();
    void toggleFullScreen();
    bool inFullScreen() const { return fullScreen_; }
    // Where the panel's top-left corner lies in the window (not 0 only in
    // full screen).
    QPoint panelOrigin() const { return origin_; }

    // "LED表示": the stop-name display and the cells drawn as LED modules.
    void setLedLook(bool on);
    bool ledLook() const { return ledLook_; }

signals:
    // A right click on the panel: the program's own menu opens there.
    void contextMenuRequested(const QPoint &globalPos);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createCells();
    void createLabels();
    void createStopNameDisplay();
    void relayout();
    void hidePointerWhenStill();

    // What the background is drawn from.
    struct BackgroundInputs {
        PanelPicture picture;
        double zoom = 1.0;
        qreal ratio = 1.0;
        QColor buttonFace;
        bool operator==(const BackgroundInputs &other) const;
        // The background they make; any thread.
        QImage draw() const;
    };
    BackgroundInputs backgroundInputs(qreal ratio) const;
    // The background drawn ahead for `inputs`; a null image when none was,
    // or when it was drawn from other inputs.
    QImage takeBackgroundAhead(const BackgroundInputs &inputs);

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
    std::optional<BackgroundInputs> aheadInputs_;
    std::future<QImage> ahead_;
    std::array<PanelPicture, 3> imgRes_;
    QPointer<QWidget> controlPanel_;

    struct Placed {
        QPointer<QWidget> part;
        QRect design;
    };
    std::vector<Placed> placed_;
    double zoom_ = 1.0; // as drawn now
    double windowZoom_ = 1.0; // as chosen, outside full screen
    QPoint origin_;
    bool rounded_ = false;
    bool ledLook_ = false;
    bool fullScreen_ = false;
    bool iconGiven_ = false;
    QPoint windowPos_; // before full screen
    QTimer *pointerTimer_ = nullptr;
    QPoint lastPointer_;
    int stillTicks_ = 0;

    // A left press on the background, not yet moved by the drag distance.
    bool pressed_ = false;
    QPoint pressPos_;
    // A drag moved by hand where the window system cannot move the window.
    bool dragging_ = false;
    QPoint dragOffset_;
};
