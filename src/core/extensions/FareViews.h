#pragma once

#include "core/extensions/ExtensionSettings.h"
#include "core/fare/FareRecord.h"
#include "core/labels/SeirikenNumSet.h"
#include "core/operation/StopCells.h"

#include <QVector>

// What the panel shows of a stop beyond the device's one page of cash fares:
// further pages for ticket numbers past 24, child fares and IC-card fares,
// one after another.
namespace ext {

enum class FareKind { Cash, Child, Ic };
QString fareKindText(FareKind kind); // "cash", "child", "ic"

struct FareView {
    FareKind kind = FareKind::Cash;
    int page = 0; // 0: ticket numbers 1..24, 1: 25..48, …

    bool operator==(const FareView &o) const { return kind == o.kind && page == o.page; }
    bool operator!=(const FareView &o) const { return !(*this == o); }
};

constexpr int kPageCount = (kFareColumns + kFareCells - 1) / kFareCells;

// Half the adult fare, rounded up to whole 10 yen, as the panel's note says;
// -1 and 0 (and other values that are no fare) stay as they are.
qint16 childFare(qint16 fare);

// The columns the options read as data rather than fares: the one that
// chooses the stepping sound and the one an info digit shows.
QVector<int> dataColumns(const OptionsModel &options);

// The pages a stop shows, first to last: only page 0 unless paging is on and
// a ticket number above 24 has a fare (a value above 0) at the stop, counting
// only columns from the section on and none of `dataColumns`. Paging starts
// at the section's page.
QVector<int> pagesOf(
    const FareRecord &record, int sectionNo, bool paging, const QVector<int> &dataColumns = {});

// The views of a stop in the order shown: the cash (or, with child fares
// only, the child) pages, then the child pages when alternating, then the IC
// pages when IC fares are on and the stop has an IC record. The child pages
// are those of the stop's child record when the route has one.
QVector<FareView> fareViews(const ExtensionSettings &settings, const FareRecord &cash, const FareRecord *ic,
    int sectionNo, const QVector<int> &dataColumns = {}, const FareRecord *child = nullptr);

// How long view `index` stays: the paging time for each page of fares that
// have several, the alternating time for fares of one page. Every page keeps
// its time, whichever view comes next.
int viewMs(const ExtensionSettings &settings, const QVector<FareView> &views, int index);

// The fares a view shows, late-night doubling first and then the child
// halving; `ic` is the stop's IC record for the IC view. A stop with a child
// record (from the route's child fare file) shows its fares in the child
// view instead of half the adult fares, doubled late at night as any fare.
route::FareAt viewFares(FareKind kind, const FareRecord &cash, const FareRecord *ic, bool lateNight,
    const FareRecord *child = nullptr);

// The first fare column a page shows.
inline int firstColumnOf(int page)
{
    return page * kFareCells + 1;
}

// The label texts of a page in numbering style `style`: the numbers of the
// page's ticket numbers; the word of a word style only on page 0. Page 0 is
// what SeirikenNumSet writes.
labels::LabelTexts pageLabelTexts(int style, int leadingZero, int page, const labels::LabelTexts &current);

} // namespace ext
