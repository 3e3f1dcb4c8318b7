#pragma once

#include "core/extensions/ExtensionSettings.h"
#include "core/fare/FareRecord.h"
#include "core/labels/SeirikenNumSet.h"
#include "core/operation/StopCells.h"

#include <QColor>
#include <QVector>
#include <optional>

// What the panel shows of a stop beyond the device's one page of cash fares:
// further pages for ticket numbers past 24, child fares and IC-card fares,
// one after another.
namespace ext {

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

// The records a stop has beyond its cash fares, from the route's side fare
// files; null where the route or the stop has none.
struct SideRecords {
    const FareRecord *ic = nullptr;
    const FareRecord *child = nullptr;
    const FareRecord *icChild = nullptr;
};

// Which fares a stop shows: adult cash unless child fares only; child cash
// with child fares on; adult IC with IC fares on, not child fares only, and
// an IC record at the stop; child IC with both on and an IC or child IC
// record at the stop.
bool showsKind(const ExtensionSettings &settings, FareKind kind, const SideRecords &side);

// The views of a stop in the order shown: the pages of each kind it shows,
// the kinds in the order of the settings' fare cycle. The child pages are
// those of the stop's child record when the route has one, the child IC
// pages those of its child IC record, else of its IC record.
QVector<FareView> fareViews(const ExtensionSettings &settings, const FareRecord &cash,
    const SideRecords &side, int sectionNo, const QVector<int> &dataColumns = {});
// The same with only an IC and a child record.
QVector<FareView> fareViews(const ExtensionSettings &settings, const FareRecord &cash, const FareRecord *ic,
    int sectionNo, const QVector<int> &dataColumns = {}, const FareRecord *child = nullptr);

// How long view `index` stays: the paging time for each page of fares that
// have several, the view's own time (else the alternating time) for fares
// of one page. Every page keeps its time, whichever view comes next.
int viewMs(const ExtensionSettings &settings, const QVector<FareView> &views, int index);

// Where view `index` stands among the pages of its fares, and how many they
// are: {1, 3} for the first of three pages.
QPair<int, int> pageOfViews(const QVector<FareView> &views, int index);

// The fares a view shows, late-night doubling first and then the child
// halving. A stop with a child record (from the route's child fare file)
// shows its fares in the child view instead of half the adult fares, one
// with a child IC record its fares in the child IC view instead of half the
// IC fares; these are doubled late at night as any fare.
route::FareAt viewFares(FareKind kind, const FareRecord &cash, const SideRecords &side, bool lateNight);
route::FareAt viewFares(FareKind kind, const FareRecord &cash, const FareRecord *ic, bool lateNight,
    const FareRecord *child = nullptr);

// The lit colour of the digits in a view when the digits' colour tells the
// views apart: none for adult cash fares, which keep the cells' own colour.
std::optional<QColor> digitColourOf(FareKind kind);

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
