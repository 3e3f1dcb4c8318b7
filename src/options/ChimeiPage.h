/*
 * Declares the page that shows and edits the stop-name colours, font choice and bold flag of the
 * options model.
 */
#pragma once

#include "options/OptionPage.h"

#include <array>

class ColorButton;
class QCheckBox;
class QComboBox;

// Page 3: the look of the stop-name display.
class ChimeiPage : public OptionPage {
    Q_OBJECT
public:
    ChimeiPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent);
    void syncFromModel() override;

    void Command9_Click(int index);

private:
    // 0 is the background colour, 1 the text colour.
    std::array<ColorButton *, 2> command9_ {};
    QComboBox *combo3_ = nullptr;
    QCheckBox *check4_ = nullptr;
};
