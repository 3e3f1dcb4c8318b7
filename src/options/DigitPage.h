/*
 * Declares the page that edits the three digit-cell colours, with a preview beside them, and
 * chooses which info digits appear in which cells.
 */
#pragma once

#include "options/OptionPage.h"

#include <array>

class ColorButton;
class M_Degit;
class QCheckBox;
class QComboBox;

// Page 2: the colours of the digit cells and the info digits.
class DigitPage : public OptionPage {
    Q_OBJECT
public:
    DigitPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent);
    void syncFromModel() override;

    M_Degit *preview() const { return preview_; }

    void Command8_Click(int index);
    void Check3_Click(int index);

private:
    void buildColors();
    void buildInfoDigits();
    void showPreviewColors();

    // 0 background, 1 unlit digits, 2 lit digits.
    std::array<ColorButton *, 3> command8_ {};
    M_Degit *preview_ = nullptr; // M_Degit1
    std::array<QCheckBox *, 5> check3_ {};
    // 0 to 3 pick the cell for the check box of that index; 4 picks the data column for check box
    // 3.
    std::array<QComboBox *, 5> combo4_ {};
};
