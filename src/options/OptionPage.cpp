#include "options/OptionPage.h"

#include "options/OptionControls.h"

namespace {
// All six pages lie at the same place; the one in front is shown.
constexpr TwipsRect kPagePlace { 1455, 75, 8000, 5000 };
} // namespace

OptionPage::OptionPage(
    int index, const QString &caption, OptionsModel &model, const OptionChoosers &choosers, QWidget *parent)
    : QGroupBox(caption, parent)
    , model_(model)
    , choosers_(choosers)
{
    setObjectName(indexedName("Frame1", index));
    optioncontrols::place(this, kPagePlace);
}
