#pragma once

#include "core/degit/DegitCell.h"

#include <QImage>
#include <QWidget>

// The digit cell control: shows the bitmap of its DegitCell, takes the size
// the cell asks for when Keta or DegitSize change, and reports double-clicks
// to its host.
class M_Degit : public QWidget {
    Q_OBJECT
public:
    explicit M_Degit(QWidget *parent = nullptr, const DegitPlatform &platform = DegitPlatform::current());

    TaggedValue value() const { return cell_.value(); }
    void setValue(const TaggedValue &New_Value);
    int keta() const { return cell_.keta(); }
    void setKeta(int New_Keta);
    int shift() const { return cell_.shift(); }
    void setShift(int New_Shift);
    int fillZero() const { return cell_.fillZero(); }
    void setFillZero(int New_FillZero);
    int zeroMode() const { return cell_.zeroMode(); }
    void setZeroMode(int New_ZeroMode);
    int degitSize() const { return cell_.degitSize(); }
    void setDegitSize(int New_DegitSize);
    int degitStyle() const { return cell_.degitStyle(); }
    void setDegitStyle(int New_DegitStyle);
    OleColor baseForeColor() const { return cell_.baseForeColor(); }
    void setBaseForeColor(OleColor New_BaseForeColor);
    OleColor degitForeColor() const { return cell_.degitForeColor(); }
    void setDegitForeColor(OleColor New_DegitForeColor);
    OleColor backColor() const { return cell_.backColor(); }
    void setBackColor(OleColor New_BackColor);
    bool userSet() const { return cell_.userSet(); }
    void setUserSet(bool New_UserSet);

    void ResetDegit(bool nMode);

    // Opens the resource library's setup dialog for this cell, takes the
    // three values it gives back as they are, redraws and returns the
    // library's result (1: confirmed).
    int ShowSetDlg();

    QString shownText() const { return cell_.shownText(); }
    void restoreDesign(const QVariantMap &stored);
    const DegitCell &cell() const;
    QImage image() const { return cell().image(); }

    QSize sizeHint() const override;

    // Drawn `zoom` times as large, the cell keeping its own size: at a zoom
    // other than 1 the widget takes its size from the cell, not the other
    // way round.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // "LED表示": drawn as an LED digit module looks.
    void setLedLook(bool on);
    bool ledLook() const { return ledLook_; }

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Brings the widget in line with the cell after a property changed.
    void sync();
    // A host may place the cell while it is hidden, when Qt holds its resize
    // event back; the cell takes the widget's size before it is used.
    void followHost() const;

    mutable DegitCell cell_;
    int shownDraw_ = -1;
    QImage scaled_; // the bitmap rendered for a high-DPI screen
    qreal scaledRatio_ = 0;
    double zoom_ = 1.0;
    bool ledLook_ = false;
};
