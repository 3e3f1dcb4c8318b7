/*
 * Draws the added lamps as child widgets of the panel, each placed by a rectangle in the panel's
 * design coordinates. Setters store what to show, decide whether the widget is visible and ask for
 * a repaint; painting then maps design coordinates to the widget at the panel's current zoom. The
 * caption strip and page indicator share one widget, as do the two fare kind lamps.
 */
#include "extensions/PanelLampWidgets.h"

#include "core/extensions/PanelLamps.h"
#include "panel/Form1.h"

#include <QPainter>

namespace {

constexpr int kIndicatorPx = 10;
constexpr int kStopRequestPx = panellamps::kStripPixelSize;

void makeOverlay(QWidget *lamp)
{
    lamp->setAttribute(Qt::WA_TransparentForMouseEvents);
    lamp->hide();
}

// One rectangle spans both lamps, so the widget keeps its place whichever of them is in use.
QRect design()
{
    return panellamps::childLampRect().united(panellamps::icLampRect());
}

QRect captionDesign()
{
    return panellamps::captionStripRect().united(panellamps::pageIndicatorRect());
}

} // namespace

FareKindLamps::FareKindLamps(Form1 &panel)
    : QWidget(&panel)
    , panel_(panel)
{
    setObjectName(QStringLiteral("fareKindLamps"));
    panel.place(this, design());
    makeOverlay(this);
}

void FareKindLamps::setLamps(bool child, bool ic)
{
    child_ = child;
    ic_ = ic;
    setVisible(child || ic);
    update();
}

// Being lit does not touch visibility: a lamp in use but not lit is still painted, in its unlit
// state.
void FareKindLamps::setLit(bool childLit, bool icLit)
{
    childLit_ = childLit;
    icLit_ = icLit;
    update();
}

void FareKindLamps::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The translation is in design units because it follows the scaling. At zoom 2, a point 5
    // units right of the rectangle's left edge is painted at pixel 10 of the widget.
    p.scale(panel_.zoom(), panel_.zoom());
    p.translate(-design().topLeft());
    using panellamps::LampColour;
    if (child_)
        panellamps::paintLamp(p, panellamps::childLampRect(), QStringLiteral("小児"), childLit_, kIndicatorPx,
            LampColour::Indicator);
    if (ic_)
        panellamps::paintLamp(
            p, panellamps::icLampRect(), QStringLiteral("IC"), icLit_, kIndicatorPx, LampColour::Indicator);
}

StopRequestLamp::StopRequestLamp(Form1 &panel)
    : QWidget(&panel)
    , panel_(panel)
{
    setObjectName(QStringLiteral("stopRequestLamp"));
    panel.place(this, panellamps::stopRequestLampRect());
    makeOverlay(this);
}

void StopRequestLamp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.scale(panel_.zoom(), panel_.zoom());
    p.translate(-panellamps::stopRequestLampRect().topLeft());
    // Painted lit every time; showing or hiding the widget is what turns this lamp on and off.
    panellamps::paintLamp(p, panellamps::stopRequestLampRect(), panellamps::stopRequestText(), true,
        kStopRequestPx, panellamps::LampColour::StopRequest);
}

FareCaptionStrip::FareCaptionStrip(Form1 &panel)
    : QWidget(&panel)
    , panel_(panel)
{
    setObjectName(QStringLiteral("fareCaptionStrip"));
    panel.place(this, captionDesign());
    makeOverlay(this);
}

void FareCaptionStrip::setParts(bool strip, bool pageIndicator)
{
    strip_ = strip;
    pageIndicator_ = pageIndicator;
    follow();
}

void FareCaptionStrip::setView(const QString &caption, int at, int count)
{
    caption_ = caption;
    at_ = at;
    count_ = count;
    follow();
}

QString FareCaptionStrip::pageText() const
{
    return pageIndicatorShown() ? panellamps::pageIndicatorText(at_, count_) : QString();
}

// Both setters end here, since visibility depends on the chosen parts and the view together. With
// only the indicator chosen, a view with a count of 1 hides the widget and one with a count of 3
// shows it.
void FareCaptionStrip::follow()
{
    setVisible(stripShown() || pageIndicatorShown());
    // isVisible() is also false while the panel window itself is hidden, so the widget is raised
    // above its siblings only when it is really on show.
    if (isVisible())
        raise();
    update();
}

void FareCaptionStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.scale(panel_.zoom(), panel_.zoom());
    p.translate(-captionDesign().topLeft());
    using panellamps::LampColour;
    if (stripShown())
        panellamps::paintLamp(p, panellamps::captionStripRect(), caption_, true, panellamps::kStripPixelSize,
            LampColour::Indicator);
    if (pageIndicatorShown())
        panellamps::paintLamp(p, panellamps::pageIndicatorRect(), panellamps::pageIndicatorText(at_, count_),
            true, panellamps::kStripPixelSize, LampColour::Indicator);
}
