#include "operation/ControlWidgets.h"

#include <QPainterPath>
#include <QRegion>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWheelEvent>

void EntryFrame::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only the frame's own background: children handle their own clicks.
    if (childAt(event->position().toPoint()) == nullptr)
        emit doubleClicked();
    QGroupBox::mouseDoubleClickEvent(event);
}

QString cssColor(OleColor color)
{
    return olecolor::hexName(color);
}

FaceButton::FaceButton(const QString &caption, OleColor face, QWidget *parent)
    : QPushButton(caption, parent)
{
    setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid #404040; }"
                       "QPushButton:pressed { background-color: %2; }"
                       "QPushButton:disabled { color: #808080; }")
            .arg(cssColor(face), olecolor::toQColor(face).darker(130).name()));
    setFocusPolicy(Qt::NoFocus);
}

void FaceButton::cutToFace(int left, int top, int right, int bottom)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), 1, 1);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(isEnabled() ? Qt::black : Qt::darkGray);
    painter.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWrapAnywhere, caption);
}

DigitDrum::DigitDrum(QWidget *parent)
    : QListWidget(parent)
{
    for (int d = 0; d <= 9; ++d)
        addItem(QString::number(d));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCurrentRow(-1);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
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
    const auto found = findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    setCurrentItem(found.first());
    found.first()->setSelected(true);
    return true;
}

void DigitDrum::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    const int from = currentRow() < 0 ? 0 : currentRow();
    setCurrentRow(qBound(0, from - steps, count() - 1));
    event->accept();
}
