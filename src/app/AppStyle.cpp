#include "app/AppStyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Fusion's frame picture, drawn: a faint rounded line with a light inner one.
class AppStyle : public QProxyStyle {
public:
    AppStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    // Fusion gives a scroll bar that has the focus no mark: it gets the
    // focus frame, while the focus is moved by keys, as the buttons do.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ScrollBar || !(option->state & State_HasFocus)
            || !(option->state & State_KeyboardFocusChange))
            return;
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = option->rect;
        focus.backgroundColor = option->palette.color(QPalette::Window);
        QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Fusion's own spacing above the frame: room for the title.
        constexpr int kTopMargin = 3;
        // Null for a missing widget or another class; room for a title is then kept, as for a
        // checkable or titled box. With a 13-pixel indicator and a 16-pixel font, top is 3 + 16 =
        // 19; a plain untitled box keeps 3.
        const auto *box = qobject_cast<const QGroupBox *>(widget);
        int top = kTopMargin;
        if (!box || box->isCheckable() || !box->title().isEmpty())
            top += qMax(
                pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height());
        // The half-pixel inset puts a one-pixel pen on pixel centres, which keeps the straight
        // sides sharp under antialiasing.
        const QRectF frame = QRectF(option->rect.adjusted(0, top, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QColor(0, 0, 0, 0x40));
        painter->drawRoundedRect(frame, 2, 2);
        painter->setPen(QColor(255, 255, 255, 0x30));
        painter->drawRoundedRect(frame.adjusted(1, 1, -1, -1), 1.5, 1.5);
        painter->restore();
    }
};

} // namespace

QStyle *makeAppStyle()
{
    return new AppStyle;
}
