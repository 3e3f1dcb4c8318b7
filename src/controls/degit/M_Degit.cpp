/*
 * Shows a DegitCell's bitmap and keeps the widget's size and the cell's in step. At zoom 1
 * followHost() first gives the cell the size the host chose; after a change sync() sizes the
 * widget to the cell and repaints if the cell has drawn anew. paintEvent() draws the cell's image
 * directly at scale 1, otherwise a cached rendering that scaledRatio_ = 0 marks as stale.
 */
#include "controls/degit/M_Degit.h"

#include "core/panel/PanelZoom.h"
#include "reslib/DigitSetupDialog.h"

#include <QMouseEvent>
#include <QPainter>

M_Degit::M_Degit(QWidget *parent, const DegitPlatform &platform)
    : QWidget(parent)
    , cell_(platform)
{
    // Qt leaves the background unerased, so paintEvent() has to cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(cell_.pixelSize());
}

void M_Degit::setValue(const TaggedValue &New_Value)
{
    // Comes first because sync() resizes the widget to the cell, which would undo a host size not
    // yet taken over.
    followHost();
    cell_.setValue(New_Value);
    sync();
}

void M_Degit::setKeta(int New_Keta)
{
    followHost();
    cell_.setKeta(New_Keta);
    sync();
}

// Like the next three setters, this skips sync(), so it requests no repaint itself.
void M_Degit::setShift(int New_Shift)
{
    cell_.setShift(New_Shift);
}
void M_Degit::setFillZero(int New_FillZero)
{
    cell_.setFillZero(New_FillZero);
}
void M_Degit::setZeroMode(int New_ZeroMode)
{
    cell_.setZeroMode(New_ZeroMode);
}
void M_Degit::setUserSet(bool New_UserSet)
{
    cell_.setUserSet(New_UserSet);
}

void M_Degit::setDegitSize(int New_DegitSize)
{
    followHost();
    cell_.setDegitSize(New_DegitSize);
    sync();
}

void M_Degit::setDegitStyle(int New_DegitStyle)
{
    followHost();
    cell_.setDegitStyle(New_DegitStyle);
    sync();
}

void M_Degit::setBaseForeColor(OleColor New_BaseForeColor)
{
    followHost();
    cell_.setBaseForeColor(New_BaseForeColor);
    sync();
}

void M_Degit::setDegitForeColor(OleColor New_DegitForeColor)
{
    followHost();
    cell_.setDegitForeColor(New_DegitForeColor);
    sync();
}

void M_Degit::setBackColor(OleColor New_BackColor)
{
    followHost();
    cell_.setBackColor(New_BackColor);
    sync();
}

void M_Degit::ResetDegit(bool nMode)
{
    followHost();
    cell_.ResetDegit(nMode);
    sync();
}

int M_Degit::ShowSetDlg()
{
    followHost();
    int zeroMode = cell_.zeroMode(), shift = cell_.shift(), fillZero = cell_.fillZero();
    const int result = Call_dlg100(this, cell_.keta(), zeroMode, shift, fillZero);
    // Done whatever `result` is, not only on 1.
    cell_.takeSetup(zeroMode, shift, fillZero);
    sync();
    return result;
}

void M_Degit::restoreDesign(const QVariantMap &stored)
{
    cell_.restoreDesign(stored);
    shownDraw_ = -1; // the bitmap was cleared without a drawing
    scaledRatio_ = 0;
    update();
}

const DegitCell &M_Degit::cell() const
{
    followHost();
    return cell_;
}

QSize M_Degit::sizeHint() const
{
    return panelzoom::size(cell_.pixelSize(), zoom_);
}

void M_Degit::setZoom(double zoom)
{
    // Must precede the new zoom_: at other zooms followHost() does nothing, and a pending host
    // size would be lost.
    followHost();
    zoom_ = zoom;
    scaledRatio_ = 0;
    resize(sizeHint());
    update();
}

void M_Degit::setLedLook(bool on)
{
    ledLook_ = on;
    scaledRatio_ = 0;
    update();
}

void M_Degit::followHost() const
{
    // At zoom 2 a 20-pixel cell sits in a 40-pixel widget; taking 40 back would double the cell.
    if (zoom_ == 1.0 && size() != cell_.pixelSize())
        cell_.setPixelSize(size());
}

void M_Degit::sync()
{
    if (size() != sizeHint())
        resize(sizeHint());
    if (shownDraw_ != cell_.drawCount()) {
        shownDraw_ = cell_.drawCount();
        scaledRatio_ = 0;
        update();
    }
}

void M_Degit::paintEvent(QPaintEvent *)
{
    followHost();
    QPainter painter(this);
    // The device's own scale: the screen's on screen, the image's when rendered.
    const qreal device = painter.deviceTransform().m11();
    // Device scale 1.5 at zoom 2 gives 3: a 20-pixel cell renders 60 pixels wide, covering 40
    // widget units.
    const qreal ratio = device * zoom_;
    if (qFuzzyCompare(ratio, 1.0) && !ledLook_) {
        painter.drawImage(0, 0, cell_.image());
        return;
    }
    if (!qFuzzyCompare(scaledRatio_, ratio) || scaled_.isNull()) {
        scaled_ = ledLook_ ? cell_.renderLed(ratio) : cell_.render(ratio);
        // Drawn on the widget's own scale, it covers the zoomed widget.
        scaled_.setDevicePixelRatio(device);
        scaledRatio_ = ratio;
    }
    painter.drawImage(0, 0, scaled_);
}

void M_Degit::resizeEvent(QResizeEvent *event)
{
    // The host placing the cell at another size: the cell keeps its drawing.
    followHost();
    // The bitmap's size can change while the ratio stays the same, which paintEvent() would not
    // notice.
    scaledRatio_ = 0;
    QWidget::resizeEvent(event);
}

void M_Degit::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit DblClick();
    event->accept();
}
