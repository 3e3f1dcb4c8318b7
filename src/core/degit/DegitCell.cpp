/*
 * Keeps the settings of a row of digits and turns them into a picture in two steps. DrawDegit
 * records what to show as a DegitPicture, and image() renders that record only when asked, with
 * imageDrawn_ telling whether the cached pixels are current. Setters for the value, digit count,
 * size, style and colours redraw at once; those for shift, zero fill and zero mode only store and
 * mark the change, so they show at the next draw. DrawDegit reads size_, so any resize comes
 * before it.
 */
#include "core/degit/DegitCell.h"

#include "core/degit/DegitSizeClass.h"
#include "core/degit/DegitText.h"
#include "core/degit/SevenSegmentFont.h"
#include "core/units/Twips.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kMaxKeta = 15;

// The fields are 16 bits wide.
int toInt16(int v)
{
    return std::clamp(v, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
}

} // namespace

DegitCell::DegitCell(const DegitPlatform &platform)
    : platform_(platform)
{
    // The first drawing happens before any property is loaded: with no
    // positions yet it only fills the cell with its background.
    const DegitSizeClass sizeClass = DegitSizeClass::of(d_.degitSize);
    // The size is taken while keta still has its default; after the next line the width would be
    // 0.
    size_ = QSize(d_.keta * sizeClass.positionPixels(), sizeClass.heightPixels());
    d_.keta = 0;
    DrawDegit(TaggedValue("0"), 0, 0);
    // The default settings return, but the picture just recorded stays until the next draw.
    d_ = DegitDesign();
}

void DegitCell::setValue(const TaggedValue &New_Value)
{
    d_.value = New_Value;
    DrawDegit(d_.value, d_.baseForeColor, d_.degitForeColor);
    markChanged(degitkey::Value);
}

void DegitCell::setKeta(int New_Keta)
{
    // 15 is kept, while 0 and 16 both give the default count.
    d_.keta = (New_Keta <= 0 || New_Keta > kMaxKeta) ? DegitDesign::kKetaDefault : New_Keta;
    resizeToKeta();
    DrawDegit(d_.value, d_.baseForeColor, d_.degitForeColor);
    markChanged(degitkey::Keta);
}

void DegitCell::setShift(int New_Shift)
{
    int v = toInt16(New_Shift);
    // The result lies in 0 to keta - 1: with 4 digits, 9 becomes 3. The lower bound is checked
    // last, so a keta of 0, which gives -1 here, still ends at 0.
    if (v > d_.keta - 1)
        v = d_.keta - 1;
    if (v < 0)
        v = 0;
    d_.shift = v;
    markChanged(degitkey::Shift);
}

void DegitCell::setFillZero(int New_FillZero)
{
    d_.fillZero = std::min(toInt16(New_FillZero), d_.keta);
    markChanged(degitkey::FillZero);
}

void DegitCell::setZeroMode(int New_ZeroMode)
{
    // Modes from 4 up become 0; lower ones, negatives included, are only fitted to 16 bits.
    d_.zeroMode = New_ZeroMode >= 4 ? 0 : toInt16(New_ZeroMode);
    markChanged(degitkey::ZeroMode);
}

void DegitCell::setDegitSize(int New_DegitSize)
{
    d_.degitSize = (New_DegitSize >= 1 && New_DegitSize <= 3) ? New_DegitSize : 0;
    resizeToKeta();
    DrawDegit(d_.value, d_.baseForeColor, d_.degitForeColor);
    markChanged(degitkey::DegitSize);
}

void DegitCell::setDegitStyle(int New_DegitStyle)
{
    d_.degitStyle = toInt16(New_DegitStyle);
    DrawDegit(d_.value, d_.baseForeColor, d_.degitForeColor);
    markChanged(degitkey::DegitStyle);
}

void DegitCell::setBaseForeColor(OleColor New_BaseForeColor)
{
    d_.baseForeColor = New_BaseForeColor;
    DrawDegit(d_.value, d_.baseForeColor, d_.degitForeColor);
    markChanged(degitkey::BaseForeColor);
}

void DegitCell::setDegitForeColor(OleColor New_DegitForeColor)
{
    d_.degitForeColor = New_DegitForeColor;
    DrawDegit(d_.value, d_.baseForeColor, d_.degitForeColor);
    markChanged(degitkey::DegitForeColor);
}

void DegitCell::setBackColor(OleColor New_BackColor)
{
    d_.backColor = New_BackColor;
    DrawDegit(d_.value, d_.baseForeColor, d_.degitForeColor);
    markChanged(degitkey::BackColor);
}

void DegitCell::setUserSet(bool New_UserSet)
{
    d_.userSet = New_UserSet;
    markChanged(degitkey::UserSet);
}

void DegitCell::ResetDegit(bool nMode)
{
    // Only setValue redraws in this sequence, so the picture is made with shift, zero mode and
    // zero fill all at 0. Putting the saved settings back afterwards leaves that picture alone:
    // with 4 digits it stays at 8888, or blank, until the next draw. Restoring them before
    // setValue would format the test value. They return through the setters, so the setters'
    // limits apply to them.
    const int shift = d_.shift, zeroMode = d_.zeroMode, fillZero = d_.fillZero;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode ? TaggedValue(QString(std::max(d_.keta, 0), QLatin1Char('8'))) : TaggedValue(QString()));
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

void DegitCell::takeSetup(int zeroMode, int shift, int fillZero)
{
    // Unlike the setters, this applies no limit but the 16-bit one, redraws once for all three and
    // marks nothing as changed.
    d_.zeroMode = toInt16(zeroMode);
    d_.shift = toInt16(shift);
    d_.fillZero = toInt16(fillZero);
    DrawDegit(d_.value, d_.baseForeColor, d_.degitForeColor);
}

void DegitCell::restoreDesign(const QVariantMap &stored)
{
    // Neither size_ nor the digits are worked out from the loaded design here; the cell shows
    // plain background until something draws.
    d_ = DegitDesign::fromStored(stored);
    // Setting a background clears the bitmap, as the platform's controls do.
    picture_.back = olecolor::toQColor(d_.backColor);
    picture_.eights = 0;
    picture_.text.clear();
    imageDrawn_ = false;
}

QImage DegitCell::image() const
{
    if (!imageDrawn_) {
        image_ = picture_.render(size_);
        imageDrawn_ = true;
    }
    return image_;
}

QSize DegitCell::sizeTwips() const
{
    return QSize(twips::fromPixels(size_.width()), twips::fromPixels(size_.height()));
}

void DegitCell::setPixelSize(const QSize &size)
{
    // An unchanged size keeps the cached image. Otherwise the recorded picture is kept, its text
    // position included, and is only rendered anew at the new size, with negative sides raised to
    // 0.
    if (size == size_)
        return;
    size_ = size.expandedTo(QSize(0, 0));
    imageDrawn_ = false;
}

void DegitCell::resizeToKeta()
{
    const DegitSizeClass sizeClass = DegitSizeClass::of(d_.degitSize);
    // The full width is multiplied out in twips and converted once, so rounding does not add up
    // digit by digit.
    const QSize twipsSize(d_.keta * sizeClass.positionTwips, sizeClass.heightTwips);
    size_ = QSize(twips::toPixels(twipsSize.width()), twips::toPixels(twipsSize.height()));
}

void DegitCell::DrawDegit(const TaggedValue &value, OleColor unlit, OleColor lit)
{
    // Stored designs and the setup dialog bypass the checks, so the drawing
    // takes no range for granted: no positions below 0, no negative shift.
    const int keta = std::max(d_.keta, 0);
    const QString t = degittext::shownText(value, keta, d_.shift, d_.fillZero, d_.zeroMode);

    DegitPicture p;
    p.size = size_;
    p.back = olecolor::toQColor(d_.backColor);
    p.unlit = olecolor::toQColor(unlit);
    p.lit = olecolor::toQColor(lit);
    p.face = degitTypefaceFor(d_.degitStyle);
    p.degitSize = d_.degitSize;
    p.platform = platform_;
    // The count of unlit eights follows keta and not the text, so positions without a lit digit
    // still show their unlit segments.
    p.eights = keta;
    p.text = t;
    const SevenSegmentFont font(p.face, p.degitSize, platform_);
    // Aligns the text to the right edge: a text 40 pixels wide in a cell of 64 starts at 24. A
    // text wider than the cell gets a negative start, so the right edges still meet.
    p.textX = size_.width() - font.width(t);
    picture_ = p;
    imageDrawn_ = false;
    ++drawCount_;
}
