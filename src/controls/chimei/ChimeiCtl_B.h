#pragma once

#include "core/chimei/ChimeiDisplay.h"
#include "core/clock/ProgramClock.h"
#include "core/value/OleColor.h"

#include <QImage>
#include <QJsonObject>
#include <QVariantMap>
#include <QWidget>

// The stop-name display: shows a stop name top to bottom as amber dots and
// scrolls it when it is longer than six full-width characters. The drawing
// and the scroll live in chimei::ChimeiDisplay; this window shows its
// viewport and wakes it only when the picture changes by a dot row, at most
// at the screen's refresh rate.
class ChimeiCtl_B : public QWidget {
    Q_OBJECT
public:
    explicit ChimeiCtl_B(QWidget *parent = nullptr);
    ~ChimeiCtl_B() override;

    // Shows the name and returns at once; a long name scrolls from here on
    // until the next non-empty name.
    void SetChimei(const QString &strText);
    QString lastText() const { return display_.lastText(); }
    void DrawDot16(int X, int Y, QString &strText);

    OleColor backColor() const { return display_.backColor(); }
    void setBackColor(OleColor color);
    OleColor foreColor() const { return display_.foreColor(); }
    void setForeColor(OleColor color);
    int fontMode() const { return display_.fontMode(); }
    void setFontMode(int mode);
    bool fontBold() const { return display_.fontBold(); }
    void setFontBold(bool bold);
    int speed() const { return display_.speed(); }
    void setSpeed(int speed);
    int scrollStartWait() const { return display_.scrollStartWait(); }
    void setScrollStartWait(int ms);
    int mode() const { return display_.mode(); }
    void setMode(int mode);
    int appearance() const { return display_.appearance(); }
    void setAppearance(int appearance);

    // Repaints at once.
    void Refresh();

    // The properties kept with the host's design (keys matched without
    // regard to case, absent keys at their defaults).
    void restoreDesign(const QVariantMap &design);
    QVariantMap storedDesign() const { return display_.storedDesign(); }

    // The headless state object of the display.
    QJsonObject stopDisplayState() const { return display_.state(); }
    // What the viewport shows now, in logical pixels.
    QImage grabViewport() const { return display_.render(); }

    chimei::ChimeiDisplay &display() { return display_; }
    const chimei::ChimeiDisplay &display() const { return display_; }

    QSize sizeHint() const override;

    // Drawn `zoom` times as large: the dots stay squares of whole device
    // pixels where the zoom allows, never blurred.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // "LED表示": round dots on black, the unlit ones faintly visible.
    void setLedLook(bool on);
    bool ledLook() const { return ledLook_; }

    // The shortest time between two repaints of a moving name (60 Hz).
    static constexpr int kFrameIntervalMs = 16;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void catchUp();
    void followCover();
    bool coversItself() const;
    void reschedule();
    void tick();

    chimei::ChimeiDisplay display_;
    ClockTimer wake_;
    double zoom_ = 1.0;
    bool ledLook_ = false;
};
