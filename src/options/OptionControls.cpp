/*
 * Builds the options' widgets, ties groups of buttons to integer fields, and enlarges captions
 * that the fonts at hand would cut. The makers share one helper that names and places the new
 * widget. A group is first made with exclusiveGroup; bindGroup then carries clicks into a field,
 * and selectMember carries a field's value back to the buttons. fitCaptions measures the captions
 * as they are when it is called, so it belongs after the texts and fonts are set.
 */
#include "options/OptionControls.h"

#include "options/ColorButton.h"
#include "options/WrapRadioButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace optioncontrols {

void place(QWidget *widget, TwipsRect at)
{
    widget->setGeometry(twips::toPixels(at));
}

namespace {
// Returns the widget under its own type, so a maker can go on configuring it without a cast.
template <typename W> W *named(W *widget, const QString &name, TwipsRect at)
{
    widget->setObjectName(name);
    place(widget, at);
    return widget;
}
} // namespace

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, TwipsRect at)
{
    return named(new QGroupBox(caption, parent), name, at);
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, TwipsRect at)
{
    auto *l = named(new QLabel(caption, parent), name, at);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLineEdit *textBox(QWidget *parent, const QString &name, TwipsRect at)
{
    return named(new QLineEdit(parent), name, at);
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, TwipsRect at)
{
    auto *b = named(new QPushButton(caption, parent), name, at);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter would then
    // press it when it has the focus.
    b->setAutoDefault(false);
    return b;
}

ColorButton *colorButton(QWidget *parent, const QString &name, TwipsRect at)
{
    auto *b = named(new ColorButton(parent), name, at);
    b->setAutoDefault(false);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, TwipsRect at)
{
    return named(new QCheckBox(caption, parent), name, at);
}

QRadioButton *optionButton(QWidget *parent, const QString &name, const QString &caption, TwipsRect at)
{
    return named(new WrapRadioButton(caption, parent), name, at);
}

QComboBox *dropDownList(QWidget *parent, const QString &name, TwipsRect at)
{
    return named(new QComboBox(parent), name, at);
}

void exclusiveGroup(QObject *owner, std::initializer_list<QAbstractButton *> buttons)
{
    // The group is a child of `owner` and is deleted with it; the buttons keep their own parents.
    auto *group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (QAbstractButton *b : buttons)
        group->addButton(b);
}

// `selected` is taken by value, because handlers set by bindGroup may write the field it came from
// while the loop runs. With three buttons and -1, no member number matches and all three are
// cleared.
void selectMember(std::initializer_list<QAbstractButton *> buttons, int selected)
{
    int member = 0;
    for (QAbstractButton *b : buttons) {
        if (member++ == selected) {
            b->setChecked(true);
            continue;
        }
        // An exclusive group refuses to uncheck its checked button, so the rule is lifted for this
        // one call and restored at once.
        QButtonGroup *group = b->group();
        if (group)
            group->setExclusive(false);
        b->setChecked(false);
        if (group)
            group->setExclusive(true);
    }
}

void bindGroup(QObject *context, std::initializer_list<QAbstractButton *> buttons, int &field)
{
    int member = 0;
    for (QAbstractButton *b : buttons) {
        // `field` is held by reference and must live as long as `context` and the button; `member`
        // is copied, so each handler keeps its own number.
        QObject::connect(b, &QAbstractButton::toggled, context, [&field, member](bool on) {
            if (on)
                field = member;
            else if (field == member)
                field = -1;
        });
        ++member;
    }
}

namespace {

// Grows `widget` so that `text`, laid out from `textStart` within it, fits.
void growToFit(QWidget *widget, const QString &text, QRect room, int flags, bool growLeft)
{
    // Measures in the caption's present width with practically unlimited height, so the result
    // shows how tall the wrapped text becomes.
    const QSize needed
        = widget->fontMetrics()
              .boundingRect(QRect(room.topLeft(), QSize(room.width(), QWIDGETSIZE_MAX)), flags, text)
              .size();
    QRect g = widget->geometry();
    // Adds only the shortfall, which keeps any margin around the text. A room 20 high inside a
    // widget 30 high, with text needing 45, gives 30 + 45 - 20 = 55. A caption that fits leaves
    // the design's size alone.
    if (needed.height() > room.height())
        g.setHeight(g.height() + needed.height() - room.height());
    if (needed.width() > room.width()) {
        const int more = needed.width() - room.width();
        if (growLeft)
            g.setLeft(g.left() - more);
        else
            g.setWidth(g.width() + more);
    }
    if (g != widget->geometry())
        widget->setGeometry(g);
}

} // namespace

void fitCaptions(QWidget *root)
{
    for (QLabel *l : root->findChildren<QLabel *>()) {
        if (l->text().isEmpty())
            continue;
        // The flags repeat the label's own alignment and wrapping; measuring with others would
        // give a size that differs from what is painted.
        const int flags = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
        growToFit(l, l->text(), l->contentsRect(), flags, l->alignment() & Qt::AlignRight);
    }
    // Option buttons wrap their captions (WrapRadioButton), check boxes do not.
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        const bool check = qobject_cast<QCheckBox *>(b);
        // Push buttons and colour buttons are left at their design size, as are buttons with a
        // blank caption.
        if ((!check && !qobject_cast<QRadioButton *>(b)) || b->text().trimmed().isEmpty())
            continue;
        growToFit(b, b->text().trimmed(), captionRoom(b), check ? 0 : int(Qt::TextWordWrap), false);
    }
}

QRect captionRoom(const QAbstractButton *button)
{
    const QStyle *style = button->style();
    const bool check = qobject_cast<const QCheckBox *>(button);
    // The style decides the indicator's size and its distance from the text. With 13 and 6 pixels
    // the caption starts at 19, which leaves 81 of a button 100 wide.
    const int textStart = check ? style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
            + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button)
                                : style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
            + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    return QRect(textStart, 0, button->width() - textStart, button->height());
}

QComboBox *numberList(QWidget *parent, const QString &name, int first, int last, TwipsRect at)
{
    auto *list = dropDownList(parent, name, at);
    // Both ends are included, so 1 to 3 gives three items. With `last` below `first` the list
    // stays empty and has no current item.
    for (int n = first; n <= last; ++n)
        list->addItem(QString::number(n));
    list->setCurrentIndex(0);
    return list;
}

} // namespace optioncontrols
