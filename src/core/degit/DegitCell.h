#pragma once

#include "core/degit/DegitDesign.h"
#include "core/degit/DegitPicture.h"
#include "core/degit/DegitPlatform.h"

#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>
#include <QVariantMap>

// One digit cell: a value shown as lit seven-segment digits over a row of
// unlit eights. The setters check their argument as the hosts rely on and
// redraw when the property changes the picture; Shift, FillZero, ZeroMode and
// UserSet take effect only at the next redraw, which is why hosts set Value
// after them. The cell owns its bitmap, so the window that shows it only
// copies the image.
class DegitCell {
public:
    explicit DegitCell(const DegitPlatform &platform = DegitPlatform::current());

    TaggedValue value() const { return d_.value; }
    void setValue(const TaggedValue &New_Value);
    int keta() const { return d_.keta; }
    void setKeta(int New_Keta);
    int shift() const { return d_.shift; }
    void setShift(int New_Shift);
    int fillZero() const { return d_.fillZero; }
    void setFillZero(int New_FillZero);
    int zeroMode() const { return d_.zeroMode; }
    void setZeroMode(int New_ZeroMode);
    int degitSize() const { return d_.degitSize; }
    void setDegitSize(int New_DegitSize);
    int degitStyle() const { return d_.degitStyle; }
    void setDegitStyle(int New_DegitStyle);
    OleColor baseForeColor() const { return d_.baseForeColor; }
    void setBaseForeColor(OleColor New_BaseForeColor);
    OleColor degitForeColor() const { return d_.degitForeColor; }
    void setDegitForeColor(OleColor New_DegitForeColor);
    OleColor backColor() const { return d_.backColor; }
    void setBackColor(OleColor New_BackColor);
    bool userSet() const { return d_.userSet; }
    void setUserSet(bool New_UserSet);

    // Every stroke lit (true) or a blank cell (false), whatever Shift,
    // FillZero and ZeroMode say; those three are kept.
    void ResetDegit(bool nMode);

    // The choice of the setup dialog: taken as it comes, without the setters'
    // checks and without marking the design changed, then drawn.
    void takeSetup(int zeroMode, int shift, int fillZero);

    // The host's stored design, put straight into the fields: no checks, no
    // resizing, no drawing. The picture is cleared to the restored background.
    void restoreDesign(const QVariantMap &stored);
    QVariantMap storedDesign() const { return d_.toStored(); }
    const DegitDesign &design() const { return d_; }

    // Names of the properties set since creation (or the last clear), which
    // the host's design has to store again.
    const QSet<QString> &changedProperties() const { return changed_; }
    void clearChangedProperties() { changed_.clear(); }

    // Exactly the text of the last drawing in the lit colour, shift spaces
    // included; "" for a blank cell.
    QString shownText() const { return picture_.text; }
    const DegitPicture &picture() const { return picture_; }
    // Counts the drawings, so a window knows when to show the bitmap again.
    int drawCount() const { return drawCount_; }

    QSize pixelSize() const { return size_; }
    QSize sizeTwips() const;
    // The host placed the cell at another size: the bitmap keeps its drawing.
    void setPixelSize(const QSize &size);

    // The bitmap of the last drawing, made when it is first asked for: a cell
    // set up property by property is drawn once, not once a property.
    QImage image() const;
    QImage render(qreal devicePixelRatio) const { return picture_.render(size_, devicePixelRatio); }
    QImage renderLed(qreal devicePixelRatio) const { return picture_.renderLed(size_, devicePixelRatio); }

    const DegitPlatform &platform() const { return platform_; }

private:
    void DrawDegit(const TaggedValue &value, OleColor unlit, OleColor lit);
    void resizeToKeta();
    void markChanged(const QString &name) { changed_.insert(name); }

    DegitPlatform platform_;
    DegitDesign d_;
    QSize size_;
    DegitPicture picture_;
    mutable QImage image_;
    mutable bool imageDrawn_ = false;
    int drawCount_ = 0;
    QSet<QString> changed_;
};
