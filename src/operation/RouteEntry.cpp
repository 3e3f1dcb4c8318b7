// Route and section entry: the keypad, the digit lists and the view switch.
#include "core/operation/RouteRules.h"
#include "core/options/OptionsModel.h"
#include "operation/ControlWidgets.h"
#include "operation/frmCtl.h"

#include <QLabel>

namespace {
constexpr int kSectionDigits = 3;
} // namespace

void frmCtl::CommandButton1_Click(int index)
{
    // Every key sounds, also one that is then ignored.
    playSound(options_.soundFiles[1], QStringLiteral("S1"), false, {});
    if (index >= 0 && index <= 9) {
        QLabel *target = routeEntry_ ? label2_[0] : label2_[2];
        const int limit = routeEntry_ ? route::kRouteDigits : kSectionDigits;
        if (target->text().size() == limit)
            return;
        target->setText(target->text() + QString::number(index));
    } else if (index == 10) {
        routeEntry_ = true;
        label2_[0]->clear();
    } else if (index == 11) {
        routeEntry_ = false;
        label2_[2]->clear();
    }
}

void frmCtl::List2_Click(int)
{
    playSound(options_.soundFiles[1], QStringLiteral("S1"), false, {});
}

void frmCtl::List3_Click(int)
{
    playSound(options_.soundFiles[0], QStringLiteral("S1"), false, {});
}

void frmCtl::Frame1_DblClick(int index)
{
    if (index != 0 && index != 1)
        return;
    if (index == 1)
        ensureDigitLists();
    entryView_ = index;
    frame1_[index]->lower();
    // The view behind is covered whole by the other: hidden, it is neither
    // laid out nor polished when the window shows.
    frame1_[index]->hide();
    frame1_[size_t(1 - index)]->show();
}
