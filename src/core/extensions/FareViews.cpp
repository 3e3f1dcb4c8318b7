/*
 * Works out which views of a stop's fares are shown, for how long, and with which digits, colour
 * and labels. fareViews() walks the fare cycle, drops the kinds showsKind() refuses and adds a
 * view for each page pagesOf() finds. viewMs() and pageOfViews() then take that list with an
 * index, which must lie inside it. pagedRecord() picks the record for both the pages and the
 * fares, so the two agree. Nothing is kept between calls.
 */
#include "core/extensions/FareViews.h"

#include <QPair>
#include <algorithm>

namespace ext {

qint16 childFare(qint16 fare)
{
    if (fare <= 0)
        return fare;
    // Adding 19 before the whole-number division rounds up: 170 gives 189 / 20 = 9, so 90, while
    // 160 gives 179 / 20 = 8, so 80.
    return qint16((int(fare) + 19) / 20 * 10);
}

QVector<int> dataColumns(const OptionsModel &options)
{
    // The options count columns from 0 and FareRecord from 1, hence the + 1 on each.
    QVector<int> columns;
    if (options.stepSoundByData())
        columns << options.stepSoundColumn + 1;
    if (options.infoDigitChecks[3])
        columns << options.infoDigitLists[4] + 1;
    return columns;
}

QVector<int> pagesOf(const FareRecord &record, int sectionNo, bool paging, const QVector<int> &dataColumns)
{
    int last = -1;
    // Searches from the highest column down, so the first hit fixes the last page. With 24 cells,
    // column 50 gives 49 / 24 = page 2.
    if (paging)
        for (int column = kFareColumns; column > kFareCells && column >= sectionNo; --column)
            if (record.fare(column) > 0 && !dataColumns.contains(column)) {
                last = (column - 1) / kFareCells;
                break;
            }
    if (last < 0)
        return { 0 };
    QVector<int> pages;
    // Pages without fares in between are included. In section 30 with a last fare in column 50 the
    // pages are 1 and 2, as 29 / 24 is 1.
    for (int page = qMin((sectionNo - 1) / kFareCells, last); page <= last; ++page)
        pages << page;
    return pages;
}

bool showsKind(const ExtensionSettings &settings, FareKind kind, const SideRecords &side)
{
    const bool adult = settings.childFare != ChildFare::Only;
    const bool child = settings.childFare != ChildFare::Off;
    switch (kind) {
    case FareKind::Cash:
        return adult;
    case FareKind::Child:
        return child;
    case FareKind::Ic:
        return adult && settings.icFare && side.ic;
    case FareKind::ChildIc:
        // An IC record alone is enough here, because viewFares() can halve its fares.
        return child && settings.icFare && (side.ic || side.icChild);
    }
    return false;
}

namespace {

// The record whose fares decide a view's pages.
const FareRecord &pagedRecord(FareKind kind, const FareRecord &cash, const SideRecords &side)
{
    switch (kind) {
    case FareKind::Child:
        return side.child ? *side.child : cash;
    case FareKind::Ic:
        return side.ic ? *side.ic : cash;
    case FareKind::ChildIc:
        // The order of preference must match the test for halving in viewFares(): a child record
        // is shown as it is, a fallback record is halved.
        return side.icChild ? *side.icChild : side.ic ? *side.ic : cash;
    default:
        return cash;
    }
}

} // namespace

QVector<FareView> fareViews(const ExtensionSettings &settings, const FareRecord &cash,
    const SideRecords &side, int sectionNo, const QVector<int> &dataColumns)
{
    QVector<FareView> views;
    for (const CycleStep &step : settings.fareCycle) {
        if (!showsKind(settings, step.kind, side))
            continue;
        for (int page : pagesOf(pagedRecord(step.kind, cash, side), sectionNo, settings.paging, dataColumns))
            views.append({ step.kind, page });
    }
    // The cycle holds every kind and adult or child cash is always shown;
    // this only keeps a view there whatever comes.
    if (views.isEmpty())
        views.append(FareView());
    return views;
}

// Without a child IC record, the child IC pages come from the IC record.
QVector<FareView> fareViews(const ExtensionSettings &settings, const FareRecord &cash, const FareRecord *ic,
    int sectionNo, const QVector<int> &dataColumns, const FareRecord *child)
{
    return fareViews(settings, cash, SideRecords { ic, child, nullptr }, sectionNo, dataColumns);
}

int viewMs(const ExtensionSettings &settings, const QVector<FareView> &views, int index)
{
    const FareKind kind = views.at(index).kind;
    // Several views of one kind mean several pages. With cash pages 0 and 1 and child page 0, both
    // cash views get the paging time and the child view its own.
    const bool paged
        = std::count_if(views.begin(), views.end(), [kind](const FareView &v) { return v.kind == kind; }) > 1;
    return paged ? settings.pagingSeconds * 1000 : settings.viewSecondsMs(kind);
}

QPair<int, int> pageOfViews(const QVector<FareView> &views, int index)
{
    const FareKind kind = views.at(index).kind;
    int at = 0, count = 0;
    for (int i = 0; i < views.size(); ++i)
        if (views.at(i).kind == kind) {
            ++count;
            // Counts the views of this kind up to and including the index, so the position starts
            // at 1.
            if (i <= index)
                ++at;
        }
    return { at, count };
}

route::FareAt viewFares(FareKind kind, const FareRecord &cash, const SideRecords &side, bool lateNight)
{
    // True when a child view has to fall back on adult fares, cash or IC.
    const bool halved
        = (kind == FareKind::Child && !side.child) || (kind == FareKind::ChildIc && !side.icChild);
    // Doubling comes before halving because the rounding makes the order matter: 170 doubled is
    // 340 and halves to 170, whereas halving first gives 90 and then 180.
    route::FareAt fares = route::recordFares(pagedRecord(kind, cash, side), lateNight);
    if (!halved)
        return fares;
    // The function is captured by copy, since the returned one is called after this local is gone.
    // A column without a fare stays without one.
    return [fares](int column) -> std::optional<qint16> {
        const auto fare = fares(column);
        return fare ? std::optional<qint16>(childFare(*fare)) : std::nullopt;
    };
}

route::FareAt viewFares(
    FareKind kind, const FareRecord &cash, const FareRecord *ic, bool lateNight, const FareRecord *child)
{
    return viewFares(kind, cash, SideRecords { ic, child, nullptr }, lateNight);
}

std::optional<QColor> digitColourOf(FareKind kind)
{
    // Green, light blue and pink: apart from each other and from the
    // cells' amber, and bright on their dark windows.
    switch (kind) {
    case FareKind::Child:
        return QColor(0x50, 0xe8, 0x50);
    case FareKind::Ic:
        return QColor(0x48, 0xc8, 0xff);
    case FareKind::ChildIc:
        return QColor(0xff, 0x78, 0xc8);
    default:
        return std::nullopt;
    }
}

labels::LabelTexts pageLabelTexts(int style, int leadingZero, int page, const labels::LabelTexts &current)
{
    // Gives the finished texts for page 0 and for a style out of range; on later pages each label
    // is overwritten below.
    labels::LabelTexts texts = labels::SeirikenNumSet(style, leadingZero, current).texts;
    if (page == 0 || style < 0 || style >= labels::kStyleCount)
        return texts;
    // Label k shows column k on page 0; on a later page the same rule
    // numbers the page's columns, and label 1 has a number of its own.
    const bool countsFromColumn = style == 0 || (style >= 2 && style % 2 == 1);
    for (int k = 1; k <= kFareCells; ++k) {
        // The last page reaches past the file's columns: no ticket there.
        if (firstColumnOf(page) + k - 1 > kFareColumns) {
            texts[size_t(k - 1)] = QString();
            continue;
        }
        const int n = firstColumnOf(page) + k - 1 + (countsFromColumn ? 0 : -1);
        const QString digits
            = leadingZero != 0 ? QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')) : QString::number(n);
        texts[size_t(k - 1)] = labels::fullWidthDigits(digits);
    }
    return texts;
}

} // namespace ext
