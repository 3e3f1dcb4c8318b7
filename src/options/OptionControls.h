#pragma once

#include "core/text/IndexedName.h"
#include "core/units/Twips.h"

#include <QRect>
#include <QString>
#include <initializer_list>

class ColorButton;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QObject;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Makers of the options' controls: each gets its name, its caption and its
// place in twips relative to its frame, as the dialog's design gives them.
namespace optioncontrols {

void place(QWidget *widget, TwipsRect twipsPlace);

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, TwipsRect at);
QLabel *label(QWidget *parent, const QString &name, const QString &caption, TwipsRect at);
QLineEdit *textBox(QWidget *parent, const QString &name, TwipsRect at);
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, TwipsRect at);
ColorButton *colorButton(QWidget *parent, const QString &name, TwipsRect at);
QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, TwipsRect at);
QRadioButton *optionButton(QWidget *parent, const QString &name, const QString &caption, TwipsRect at);
QComboBox *dropDownList(QWidget *parent, const QString &name, TwipsRect at);
// Makes `buttons` one group of option buttons: selecting one deselects the
// others of the group and no other button. (Qt's own grouping by parent
// would reach into the frames nested inside a frame.)
void exclusiveGroup(QObject *owner, std::initializer_list<QAbstractButton *> buttons);
// Selects member `selected` of a group made by exclusiveGroup, or no member
// at all for -1 (which Qt alone refuses once a member is selected).
void selectMember(std::initializer_list<QAbstractButton *> buttons, int selected);
// Keeps `field` the selected member of the group, -1 while none is.
void bindGroup(QObject *context, std::initializer_list<QAbstractButton *> buttons, int &field);

// Grows every label, check box and option button under `root` whose caption needs more room than the
// design gives it with the fonts at hand: downwards, and for a label that
// does not wrap (or holds a word too wide to wrap) also sideways, away from
// its alignment, so no caption is cut.
void fitCaptions(QWidget *root);

// Where a check box or option button lays out its caption: right of its
// indicator, the button's full height.
QRect captionRoom(const QAbstractButton *button);

// A drop-down list of the numbers first..last.
QComboBox *numberList(QWidget *parent, const QString &name, int first, int last, TwipsRect at);

} // namespace optioncontrols
