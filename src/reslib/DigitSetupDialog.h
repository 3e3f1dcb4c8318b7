#pragma once

#include <QDialog>

class QComboBox;
class QSpinBox;

// The resource library's setup dialog of a digit cell: how zero is shown,
// how many positions the value moves left, and how many digits leading
// zeros make up. It shows the cell's number of positions and limits the
// choice to what fits in them.
class DigitSetupDialog : public QDialog {
    Q_OBJECT
public:
    DigitSetupDialog(QWidget *owner, int keta, int zeroMode, int shift, int fillZero);

    int zeroMode() const;
    int shift() const;
    int fillZero() const;

private:
    QComboBox *zeroModeBox_;
    QSpinBox *shiftBox_;
    QSpinBox *fillZeroBox_;
};

// Opens the dialog for a cell of `keta` positions showing the three values.
// Confirmed: returns 1 and the operator's choice in the three values.
// Cancelled: returns 0 and leaves them as they were.
int Call_dlg100(QWidget *owner, int keta, int &zeroMode, int &shift, int &fillZero);
