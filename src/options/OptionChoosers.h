#pragma once

#include "reslib/ColorChooser.h"

#include <QString>
#include <QStringList>

class ColorButton;
class QWidget;

// The choosers the options' pages open, all owned by the options dialog and
// sharing the operator's custom colour table.
class OptionChoosers {
public:
    OptionChoosers(QWidget *owner, CustomColorTable *customColors);

    void setCustomColors(CustomColorTable *customColors) { customColors_ = customColors; }

    // The chosen folder, or an empty text when cancelled; the chooser starts
    // in `current`, the folder set so far.
    QString GetPathString(const QString &current = QString()) const;
    // Lets the operator pick a new colour for `button`; cancelled keeps it.
    void GetBtnColor(ColorButton *button) const;
    // The chosen file, or an empty text when cancelled; the chooser starts
    // at `current`, the file set so far.
    QString chooseFile(const QStringList &filterPairs, const QString &title, const QString &current) const;

private:
    QWidget *owner_;
    CustomColorTable *customColors_;
};
