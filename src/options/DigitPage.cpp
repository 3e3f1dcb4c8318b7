/*
 * Builds the page for the digit-cell colours and the info digits, and keeps it in step with the
 * options model. Signals carry each changed colour, tick and list row into the model, while
 * syncFromModel sets the controls from it. Two things do not follow from the model and are
 * refreshed by calls: showPreviewColors copies the button colours to the preview, and Check3_Click
 * enables the controls that depend on a check box. The captions of four check boxes are padded
 * with blanks so that their number lists can lie inside the sentence.
 */
#include "options/DigitPage.h"

#include "controls/degit/M_Degit.h"
#include "core/options/OptionsModel.h"
#include "core/panel/FareCells.h"
#include "options/ColorButton.h"
#include "options/InlineCaption.h"
#include "options/OptionChoosers.h"
#include "options/OptionControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

using namespace optioncontrols;

namespace {
constexpr int kDataColumns = 150; // fare columns of a stop
// In button order: background, unlit, lit. With red in the lowest byte, 0x72D2F8 is red F8, green
// D2, blue 72.
constexpr std::array<OleColor, 3> kDesignCellColors { 0x808080, 0x969696, 0x72D2F8 };
constexpr int kCaptionMargin = 3; // pixels of blank past a list's right edge

// Where a list placed at `listPlace` ends, measured from the start of the
// caption text of the check box at `checkPlace`.
int gapEnd(const QCheckBox *check, const TwipsRect &checkPlace, const TwipsRect &listPlace)
{
    // The caption begins after the tick square and its spacing. Both widths depend on the style,
    // so they are asked for rather than fixed.
    const QStyle *style = check->style();
    const int textStart = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check)
        + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
    // For box 0 and list 0 the distance is 2865 + 825 - 285 = 3405 twips. At 15 twips to the pixel
    // that is 227; with a text start of 20 the gap ends at 227 - 20 + 3 = 210.
    return twips::toPixels(listPlace.left + listPlace.width - checkPlace.left) - textStart + kCaptionMargin;
}
} // namespace

DigitPage::DigitPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent)
    : OptionPage(2, QStringLiteral("デジタル部品と情報用数字"), model, choosers, parent)
{
    buildColors();
    buildInfoDigits();
}

void DigitPage::buildColors()
{
    auto *f = frame(this, indexedName("Frame5", 0),
        QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"),
        { 150, 285, 7710, 825 });
    label(f, indexedName("Label6", 0), QStringLiteral("背景色："), { 75, 450, 675, 225 });
    command8_[0] = colorButton(f, indexedName("Command8", 0), { 705, 390, 975, 285 });
    label(f, indexedName("Label6", 1), QStringLiteral("未発光時の文字色："), { 1740, 465, 1575, 225 });
    command8_[1] = colorButton(f, indexedName("Command8", 1), { 3270, 375, 975, 285 });
    label(f, indexedName("Label6", 2), QStringLiteral("発光時の文字色："), { 4335, 465, 1380, 225 });
    command8_[2] = colorButton(f, indexedName("Command8", 2), { 5700, 405, 975, 285 });
    label(f, indexedName("Label6", 3), QStringLiteral("プレビュー"), { 6780, 165, 855, 225 });

    preview_ = new M_Degit(f);
    preview_->setObjectName(QStringLiteral("M_Degit1"));
    place(preview_, { 6795, 390, 780, 300 });
    preview_->setUserSet(false);
    preview_->setDegitSize(0);
    preview_->setValue(TaggedValue(123));

    // The design colours go in before the signals are connected, so they reach the buttons but not
    // the model.
    for (int i = 0; i < 3; ++i) {
        command8_[i]->setColor(kDesignCellColors[i]);
        connect(command8_[i], &ColorButton::clicked, this, [this, i] { Command8_Click(i); });
    }
    // These handlers update the model and leave the preview alone, so code that changes a button's
    // colour has to call showPreviewColors afterwards.
    connect(command8_[0], &ColorButton::colorChanged, this, [this](OleColor c) { model_.cellBackColor = c; });
    connect(
        command8_[1], &ColorButton::colorChanged, this, [this](OleColor c) { model_.cellUnlitColor = c; });
    connect(command8_[2], &ColorButton::colorChanged, this, [this](OleColor c) { model_.cellLitColor = c; });
    showPreviewColors();
}

void DigitPage::buildInfoDigits()
{
    auto *f = frame(
        this, indexedName("Frame5", 1), QStringLiteral("情報用数字の設定"), { 150, 1245, 7755, 3060 });

    const TwipsRect checkPlaces[4] = { { 285, 435, 5100, 285 }, { 285, 915, 4410, 285 },
        { 285, 1380, 4410, 285 }, { 285, 1890, 5415, 285 } };
    // Lists 3 and 4 share the row of check box 3, and list 4, the data column, stands left of list
    // 3, the cell.
    const TwipsRect listPlaces[5] = {
        { 2865, 405, 825, 300 },
        { 1695, 900, 825, 300 },
        { 1530, 1380, 825, 300 },
        { 3270, 1860, 825, 300 },
        { 1410, 1875, 825, 300 },
    };
    // Made before the lists, because a later sibling widget is stacked above an earlier one. The
    // texts follow below, once the widgets exist to be measured.
    for (int i = 0; i < 4; ++i)
        check3_[i] = checkBox(f, indexedName("Check3", i), QString(), checkPlaces[i]);
    // No list lies over this caption, so it needs no padding and is set directly.
    check3_[4]
        = checkBox(f, indexedName("Check3", 4), QStringLiteral("0から数える"), { 5595, 450, 1245, 285 });

    // The lists lie on top of the check boxes' captions.
    for (int i = 0; i < 5; ++i)
        combo4_[i]
            = numberList(f, indexedName("Combo4", i), 1, i == 4 ? kDataColumns : kFareCells, listPlaces[i]);

    // One font measures all four composed captions; a box given a different font would need its
    // own metrics, or its gaps would miss the lists.
    const QFontMetrics metrics(check3_[0]->font());
    const QString placeSuffix = QStringLiteral("コマ目に表示する。");
    using inlinecaption::compose;
    check3_[0]->setText(compose(metrics,
        { { QStringLiteral("停留所の順番（区間・個数）を、"),
              gapEnd(check3_[0], checkPlaces[0], listPlaces[0]) },
            { placeSuffix } }));
    check3_[1]->setText(compose(metrics,
        { { QStringLiteral("整理券番号を、"), gapEnd(check3_[1], checkPlaces[1], listPlaces[1]) },
            { placeSuffix } }));
    check3_[2]->setText(compose(metrics,
        { { QStringLiteral("系統番号を、"), gapEnd(check3_[2], checkPlaces[2], listPlaces[2]) },
            { placeSuffix } }));
    // Pieces run from left to right, so the gap for list 4 comes before the one for list 3.
    // Swapped, the first gap would already reach past the second list's place.
    check3_[3]->setText(compose(metrics,
        { { QStringLiteral("データの"), gapEnd(check3_[3], checkPlaces[3], listPlaces[4]) },
            { QStringLiteral("列目の値を、"), gapEnd(check3_[3], checkPlaces[3], listPlaces[3]) },
            { placeSuffix } }));

    label(f, QStringLiteral("Label7"),
        QStringLiteral("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。"
                       "また、これら情報用数字は運賃の表示よりも優先されます。"),
        { 270, 2505, 6825, 390 });

    for (int i = 0; i < 5; ++i) {
        connect(check3_[i], &QCheckBox::toggled, this, [this, i](bool on) {
            // The model is written first; Check3_Click then reads the box itself. For box 4 it
            // changes nothing.
            model_.infoDigitChecks[i] = on ? 1 : 0;
            Check3_Click(i);
        });
        // The model keeps the row index of the list, not the text of the chosen row.
        connect(combo4_[i], qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, i](int index) { model_.infoDigitLists[i] = index; });
    }
    // No toggled signal has fired yet, so the dependent controls get their first enabled state
    // here: the boxes start clear and the controls disabled.
    for (int i = 0; i < 4; ++i)
        Check3_Click(i);
}

void DigitPage::syncFromModel()
{
    // A changed button also emits colorChanged, which writes the same colour back into the model.
    for (int i = 0; i < 3; ++i)
        command8_[i]->setColor(i == 0 ? model_.cellBackColor
                : i == 1              ? model_.cellUnlitColor
                                      : model_.cellLitColor);
    // A check box before its lists, as the settings restore them.
    const auto setCheck = [this](int i) { check3_[i]->setChecked(model_.infoDigitChecks[i] != 0); };
    const auto setList = [this](int i) { combo4_[i]->setCurrentIndex(model_.infoDigitLists[i]); };
    setCheck(0);
    setList(0);
    setCheck(4);
    setCheck(1);
    setList(1);
    setCheck(2);
    setList(2);
    setCheck(3);
    setList(4);
    setList(3);
    // setChecked emits toggled only on a change, so the enabling is brought up to date here for
    // boxes that already had the right state.
    for (int i = 0; i < 4; ++i)
        Check3_Click(i);
    showPreviewColors();
}

void DigitPage::Command8_Click(int index)
{
    choosers_.GetBtnColor(command8_[index]);
    // The preview follows the buttons also when the chooser was cancelled.
    showPreviewColors();
}

// Disabling a control does not alter its value, so a list keeps its row, on the page and in the
// model, and shows it again when the box is ticked once more.
void DigitPage::Check3_Click(int index)
{
    switch (index) {
    case 0:
        combo4_[0]->setEnabled(check3_[0]->isChecked());
        // Counting from 0 applies to the stop order, so this box depends on box 0 as the list
        // does.
        check3_[4]->setEnabled(check3_[0]->isChecked());
        break;
    case 1:
    case 2:
        combo4_[index]->setEnabled(check3_[index]->isChecked());
        break;
    case 3:
        combo4_[3]->setEnabled(check3_[3]->isChecked());
        combo4_[4]->setEnabled(check3_[3]->isChecked());
        break;
    default:
        break; // counting from 0 enables nothing
    }
}

// Reads the buttons rather than the model, so the preview shows the design colours until the first
// syncFromModel.
void DigitPage::showPreviewColors()
{
    preview_->setBackColor(command8_[0]->color());
    preview_->setBaseForeColor(command8_[1]->color());
    preview_->setDegitForeColor(command8_[2]->color());
}
