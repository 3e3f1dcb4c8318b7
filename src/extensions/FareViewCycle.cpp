/*
 * Steps the fare cells through a list of views worked out for the stop on show. Each new stop
 * first has its cell values saved, then the views are built, and from there a timer moves from one
 * view to the next, wrapping at the end. Labels and digit colours are borrowed: the originals are
 * saved before the first change and put back when a stop, a blanking or a restart ends the cycle.
 * Row 0 means that no stop is shown.
 */
#include "extensions/FareViewCycle.h"

#include "controls/degit/M_Degit.h"
#include "core/fare/FareTable.h"
#include "core/options/OptionsModel.h"
#include "operation/frmCtl.h"
#include "panel/Form1.h"

#include <QLabel>

FareViewCycle::FareViewCycle(
    Form1 &panel, const frmCtl &ctl, const OptionsModel &options, const FareTable &cash)
    : panel_(panel)
    , ctl_(ctl)
    , options_(options)
    , cash_(cash)
{
    connect(&timer_, &ClockTimer::timeout, this, &FareViewCycle::showNext);
}

ext::SideRecords FareViewCycle::sideRecords() const
{
    // Rows count from 1 and records from 0, so row 3 reads element 2. A row outside the list gives
    // a null pointer, meaning no record of that kind. The pointers lead into the member lists and
    // hold only until those are replaced.
    const auto at = [this](const QVector<FareRecord> &records) {
        return row_ >= 1 && row_ <= records.size() ? &records.at(row_ - 1) : nullptr;
    };
    return { at(ic_), at(child_), at(icChild_) };
}

void FareViewCycle::stopShown(int row, bool lateNight)
{
    timer_.stop();
    ownColours();
    row_ = row;
    lateNight_ = lateNight;
    // What the cells show now is the first view; cells a view leaves alone
    // go back to it.
    for (int i = 1; i <= kFareCells; ++i)
        shownByStop_[size_t(i - 1)] = panel_.Degit(i)->value();
    if (labelsPage_ != 0)
        showLabelsOf(0);
    views_ = ext::fareViews(
        settings_, cash_.row(row), sideRecords(), ctl_.state().SectionNo, ext::dataColumns(options_));
    index_ = 0;
    if (views_.size() > 1 || views_.first() != ext::FareView())
        show(0);
    else
        emit viewChanged(current());
}

void FareViewCycle::stop()
{
    timer_.stop();
    ownColours();
    if (labelsPage_ != 0)
        showLabelsOf(0);
    // Cleared before the signal, so a listener asking shows() or current() already finds no stop
    // and the default view.
    row_ = 0;
    views_.clear();
    index_ = 0;
    emit viewChanged(current());
}

void FareViewCycle::restart(bool labelsRewritten)
{
    // The labels now hold new first-page texts. Counting them as page 0 keeps the old saved texts
    // from being written over them and has them saved afresh before a further page.
    if (labelsRewritten)
        labelsPage_ = 0;
    // The options gave the cells their colours anew: those are their own.
    if (labelsRewritten)
        coloured_ = false;
    else
        ownColours();
    if (row_ == 0)
        return;
    // Taken before the list is replaced. Only when the views were plain and stay plain can the
    // cells be left alone; otherwise show(0) must overwrite what an earlier view left there.
    const bool wasPlain = views_.size() <= 1 && current() == ext::FareView();
    timer_.stop();
    views_ = ext::fareViews(
        settings_, cash_.row(row_), sideRecords(), ctl_.state().SectionNo, ext::dataColumns(options_));
    index_ = 0;
    if (wasPlain && views_.size() == 1 && views_.first() == ext::FareView()) {
        emit viewChanged(current());
        return;
    }
    show(0);
}

void FareViewCycle::showNext()
{
    // With three views, index 2 goes on to (2 + 1) % 3 = 0. The check also keeps an empty list
    // from dividing by zero.
    if (views_.size() > 1)
        show((index_ + 1) % views_.size());
}

ext::FareView FareViewCycle::current() const
{
    return index_ < views_.size() ? views_.at(index_) : ext::FareView();
}

QPair<int, int> FareViewCycle::currentPage() const
{
    return index_ < views_.size() ? ext::pageOfViews(views_, index_) : QPair<int, int>(1, 1);
}

void FareViewCycle::show(int index)
{
    index_ = index;
    const ext::FareView view = views_.at(index);
    const FareRecord &record = cash_.row(row_);
    const OperatingState &state = ctl_.state();
    const route::CellValues cells = route::stopCells(ext::firstColumnOf(view.page),
        ext::viewFares(view.kind, record, sideRecords(), lateNight_), state.SectionNo, options_, record, row_,
        state.RouteNo);
    for (int i = 1; i <= kFareCells; ++i) {
        const TaggedValue &value = cells[size_t(i - 1)] ? *cells[size_t(i - 1)] : shownByStop_[size_t(i - 1)];
        panel_.Degit(i)->setValue(value);
    }
    colourDigits(view.kind);
    if (view.page != labelsPage_)
        showLabelsOf(view.page);
    // The time is asked for anew with each view, as it may differ by index; a single view starts
    // no timer.
    if (views_.size() > 1)
        timer_.start(ext::viewMs(settings_, views_, index));
    emit viewChanged(view);
}

void FareViewCycle::showLabelsOf(int page)
{
    // Saved only while the first page stands: going from page 1 to page 2 must not take page 1's
    // texts for the originals.
    if (labelsPage_ == 0)
        for (int k = 1; k <= kFareCells; ++k)
            firstPageLabels_[size_t(k - 1)] = panel_.lblSeiriNum(k)->text();
    const labels::LabelTexts texts = page == 0
        ? firstPageLabels_
        : ext::pageLabelTexts(options_.numberingStyle, options_.leadingZero, page, firstPageLabels_);
    for (int k = 1; k <= kFareCells; ++k)
        panel_.lblSeiriNum(k)->setText(texts[size_t(k - 1)]);
    labelsPage_ = page;
}

void FareViewCycle::colourDigits(ext::FareKind kind)
{
    const auto colour
        = settings_.fareCaption == ext::FareCaption::Colour ? ext::digitColourOf(kind) : std::nullopt;
    if (!colour) {
        ownColours();
        return;
    }
    // Saved once per borrowing. When one coloured view follows another, the cells already hold a
    // view's colour, which must not be kept as their own.
    if (!coloured_)
        for (int i = 1; i <= kFareCells; ++i)
            ownColours_[size_t(i - 1)] = panel_.Degit(i)->degitForeColor();
    coloured_ = true;
    for (int i = 1; i <= kFareCells; ++i)
        panel_.Degit(i)->setDegitForeColor(olecolor::fromQColor(*colour));
}

void FareViewCycle::ownColours()
{
    // Without this check the saved array, zero until first filled, would be written to the cells.
    if (!coloured_)
        return;
    coloured_ = false;
    for (int i = 1; i <= kFareCells; ++i)
        panel_.Degit(i)->setDegitForeColor(ownColours_[size_t(i - 1)]);
}
