#pragma once

#include "options/OptionPage.h"

#include <array>

class QLineEdit;

// Page 0: the folders of the fare data and the announcement files.
class FolderPage : public OptionPage {
    Q_OBJECT
public:
    FolderPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent);
    void syncFromModel() override;

    void Command3_Click(int index);
    void Command10_Click(int index);

private:
    std::array<QLineEdit *, 2> text2_ {};
};
