/*
 * Builds the page for the stop-name colours, font and bold type, and ties its controls to the
 * options model in both directions. A changed control writes its value into the model at once
 * through its signal; syncFromModel goes the other way and sets the controls from the model. A
 * click on a colour button hands that button to the chooser, and the model learns of a new colour
 * through colorChanged.
 */
#include "options/ChimeiPage.h"

#include "core/options/OptionsModel.h"
#include "options/ColorButton.h"
#include "options/OptionChoosers.h"
#include "options/OptionControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace optioncontrols;

namespace {
// Red is in the lowest byte of an OLE colour, so 0x00FFFF is yellow, not cyan.
constexpr std::array<OleColor, 2> kDesignColors { 0x808080, 0x00FFFF };
}

ChimeiPage::ChimeiPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent)
    : OptionPage(3, QStringLiteral("停名の設定"), model, choosers, parent)
{
    label(this, indexedName("Label8", 0), QStringLiteral("背景色："), { 345, 405, 720, 240 });
    command9_[0] = colorButton(this, indexedName("Command9", 0), { 1005, 345, 1275, 300 });
    label(this, indexedName("Label8", 1), QStringLiteral("文字色："), { 2460, 390, 720, 240 });
    command9_[1] = colorButton(this, indexedName("Command9", 1), { 3135, 330, 1275, 300 });
    label(this, QStringLiteral("Label9"), QStringLiteral("フォントオプション："), { 375, 1005, 1425, 255 });
    combo3_ = dropDownList(this, QStringLiteral("Combo3"), { 1905, 960, 3765, 300 });
    combo3_->addItems({ QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
        QStringLiteral("漢字はゴシック、それ以外は明朝"), QStringLiteral("漢字は明朝、それ以外はゴシック"),
        QStringLiteral("英数字はゴシック、それ以外は明朝") });
    // Filling an empty box selects its first entry; -1 takes that back until syncFromModel sets
    // the model's choice.
    combo3_->setCurrentIndex(-1);
    check4_ = checkBox(this, QStringLiteral("Check4"), QStringLiteral("太字（表示の不具合はサポート対象外）"),
        { 2025, 1395, 3600, 210 });

    for (int i = 0; i < 2; ++i) {
        // Set before colorChanged is connected, so building the page does not overwrite the
        // colours in the model.
        command9_[i]->setColor(kDesignColors[i]);
        connect(command9_[i], &ColorButton::clicked, this, [this, i] { Command9_Click(i); });
    }
    connect(
        command9_[0], &ColorButton::colorChanged, this, [this](OleColor c) { model_.chimeiBackColor = c; });
    connect(
        command9_[1], &ColorButton::colorChanged, this, [this](OleColor c) { model_.chimeiForeColor = c; });
    connect(combo3_, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this](int index) { model_.chimeiFontOption = index; });
    connect(check4_, &QCheckBox::toggled, this, [this](bool on) { model_.chimeiBold = on ? 1 : 0; });
}

// A control that changes here fires its signal and writes back what was just read. Bold is the
// exception: a stored 2 ticks a clear box and comes back as 1.
void ChimeiPage::syncFromModel()
{
    command9_[0]->setColor(model_.chimeiBackColor);
    command9_[1]->setColor(model_.chimeiForeColor);
    combo3_->setCurrentIndex(model_.chimeiFontOption);
    check4_->setChecked(model_.chimeiBold != 0);
}

void ChimeiPage::Command9_Click(int index)
{
    choosers_.GetBtnColor(command9_[index]);
}
