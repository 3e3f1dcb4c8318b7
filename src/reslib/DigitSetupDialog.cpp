/*
 * Edits three display settings of a digit cell in one dialog. The constructor fits the input
 * ranges to the cell's number of positions and loads the current values, and the accessors read
 * the widgets back. Call_dlg100 joins the two and copies the results to the caller only after OK.
 */
#include "reslib/DigitSetupDialog.h"

#include "reslib/Interaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kZeroModes = 4;

// The index is the mode number stored with the item, so the order must match the numbers in the
// texts.
const char *const kZeroModeTexts[kZeroModes] = {
    "0：ゼロと空欄は表示しない",
    "1：ゼロと空欄を「0」と表示する",
    "2：ゼロは表示しない、-1を「0」と表示する",
    "3：ゼロ、空欄、-1を「0」と表示する",
};

} // namespace

DigitSetupDialog::DigitSetupDialog(QWidget *owner, int keta, int zeroMode, int shift, int fillZero)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("dlg100"));
    setWindowTitle(QString::fromUtf8("デジタル部品の設定"));
    // A negative count would give the spin boxes a reversed range; the label still shows the
    // number as passed.
    const int positions = std::max(keta, 0);

    auto *ketaLabel = new QLabel(QString::number(keta) + QString::fromUtf8(" 桁"), this);
    ketaLabel->setObjectName(QStringLiteral("lblKeta"));

    zeroModeBox_ = new QComboBox(this);
    zeroModeBox_->setObjectName(QStringLiteral("cboZeroMode"));
    for (int m = 0; m < kZeroModes; ++m)
        zeroModeBox_->addItem(QString::fromUtf8(kZeroModeTexts[m]), m);
    if (zeroMode < 0 || zeroMode >= kZeroModes) {
        // A cell may hold another mode, which shows every value as it is;
        // offering it keeps the cell's setup when the operator confirms.
        zeroModeBox_->addItem(QString::number(zeroMode) + QString::fromUtf8("：そのまま表示する"), zeroMode);
    }
    // The search succeeds for any mode, because one outside the four was just added.
    zeroModeBox_->setCurrentIndex(zeroModeBox_->findData(zeroMode));

    shiftBox_ = new QSpinBox(this);
    shiftBox_->setObjectName(QStringLiteral("spnShift"));
    // At least one position stays for the value: 4 positions allow a shift of 0 to 3, and 0 or 1
    // position allow only 0.
    shiftBox_->setRange(0, std::max(positions - 1, 0));
    shiftBox_->setSuffix(QString::fromUtf8(" 桁"));
    // The range must be set first, as the spin box clamps the value to it: a shift of 5 in a cell
    // of 4 positions shows as 3, and OK then returns 3.
    shiftBox_->setValue(shift);

    fillZeroBox_ = new QSpinBox(this);
    fillZeroBox_->setObjectName(QStringLiteral("spnFillZero"));
    fillZeroBox_->setRange(0, positions);
    fillZeroBox_->setSuffix(QString::fromUtf8(" 桁"));
    // Shown in place of the number at the minimum, 0, where no zeros are filled in.
    fillZeroBox_->setSpecialValueText(QString::fromUtf8("しない"));
    fillZeroBox_->setValue(fillZero);

    auto *form = new QFormLayout;
    form->addRow(QString::fromUtf8("桁数："), ketaLabel);
    form->addRow(QString::fromUtf8("ゼロの表示："), zeroModeBox_);
    form->addRow(QString::fromUtf8("右端から空ける桁数："), shiftBox_);
    form->addRow(QString::fromUtf8("ゼロで埋める桁数："), fillZeroBox_);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setSizeGripEnabled(false);
    // Keeps the dialog at the size its contents need, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int DigitSetupDialog::zeroMode() const
{
    // Reads the mode stored with the item, not its index; the two differ for an added mode.
    return zeroModeBox_->currentData().toInt();
}
int DigitSetupDialog::shift() const
{
    return shiftBox_->value();
}
int DigitSetupDialog::fillZero() const
{
    return fillZeroBox_->value();
}

int Call_dlg100(QWidget *owner, int keta, int &zeroMode, int &shift, int &fillZero)
{
    DigitSetupDialog dialog(owner, keta, zeroMode, shift, fillZero);
    if (interaction::exec(dialog) != QDialog::Accepted)
        return 0;
    zeroMode = dialog.zeroMode();
    shift = dialog.shift();
    fillZero = dialog.fillZero();
    return 1;
}
