#include "operation/ControlWidgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWheelEvent>

void EntryFrame::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only the frame's own background: children handle their own clicks.
    if (childAt(event->position().toPoint()) == nullptr)
        emit doubleClicked();
    QGroupBox::mouseDoubleClickEvent(event);
}

void setColors(QWidget *widget, OleColor text, std::optional<OleColor> back)
{
    // The widget's own roles only: a frame's button roles would pass to the
    // buttons inside it.
    QPalette palette = widget->palette();
    // A push button has its text colour in its own foreground role. Other widgets get it in
    // WindowText as well, so it shows whichever of the two roles is drawn with.
    const bool pushButton = qobject_cast<QPushButton *>(widget) != nullptr;
    palette.setColor(widget->foregroundRole(), olecolor::toQColor(text));
    if (!pushButton)
        palette.setColor(QPalette::WindowText, olecolor::toQColor(text));
    if (back) {
        palette.setColor(widget->backgroundRole(), olecolor::toQColor(*back));
        // Without filling, a label would stay transparent and its background colour unseen; a push
        // button draws its own face and needs none.
        widget->setAutoFillBackground(!pushButton);
    }
    widget->setPalette(palette);
}

FaceButton::FaceButton(const QString &caption, OleColor face, QWidget *parent)
    : QPushButton(caption, parent)
    , face_(face)
{
    // Reached by Tab only: a click leaves no focus mark on the face.
    setFocusPolicy(Qt::TabFocus);
}

void FaceButton::cutToFace(int left, int top, int right, int bottom)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), 1, 1);
    // The mask limits mouse clicks as well as painting: outside the rounded face the button is not
    // hit.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const bool down = isDown() || isChecked();
    painter.fillRect(rect(), olecolor::toQColor(face_));
    // Light top and left edges, dark bottom and right ones; the other way
    // round while pressed.
    const QColor light(255, 255, 255), dark(64, 64, 64);
    painter.setPen(down ? dark : light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(down ? light : dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(isEnabled() ? Qt::black : Qt::darkGray);
    const QRect text = rect().adjusted(2, 2, -2, -2).translated(down ? 1 : 0, down ? 1 : 0);
    painter.drawText(text, Qt::AlignCenter | Qt::TextWrapAnywhere, this->text());
    // Marked only while the focus is moved by keys (Tab), as the stock
    // buttons are: a window's first control takes the focus with the
    // window, which is no reason to mark it.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

DigitDrum::DigitDrum(QWidget *parent)
    : QListWidget(parent)
{
    for (int d = 0; d <= 9; ++d)
        addItem(QString::number(d));
    // Ten digits of one monospaced font: measuring the first sizes them all.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Nothing is selected at the start, so selectedText is empty until a digit is chosen.
    setCurrentRow(-1);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means the selection was cleared and has no item to scroll to. The list is one
        // item high, so the digit has to sit at its top.
        if (row >= 0)
            scrollToItem(item(row), QAbstractItemView::PositionAtTop);
    });
}

QString DigitDrum::selectedText() const
{
    const auto items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

bool DigitDrum::selectText(const QString &text)
{
    // The whole text has to match: "7" finds its item, while "12" or an empty text finds none and
    // leaves the selection as it was.
    const auto found = findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    setCurrentItem(found.first());
    found.first()->setSelected(true);
    return true;
}

void DigitDrum::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120. Smaller movements, such as 60, come out as 0 and are not added up.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    // With nothing selected, counting starts from 0, so a notch down gives 1. The bounds stop the
    // drum at its ends: a notch down from 9 stays at 9.
    const int from = currentRow() < 0 ? 0 : currentRow();
    setCurrentRow(qBound(0, from - steps, count() - 1));
    event->accept();
}
