#include "core/extensions/FareViews.h"

#include <algorithm>

namespace ext {

QString fareKindText(FareKind kind)
{
    switch (kind) {
    case FareKind::Child:
        return QStringLiteral("child");
    case FareKind::Ic:
        return QStringLiteral("ic");
    default:
        return QStringLiteral("cash");
    }
}

qint16 childFare(qint16 fare)
{
    if (fare <= 0)
        return fare;
    return qint16((int(fare) + 19) / 20 * 10);
}

QVector<int> dataColumns(const OptionsModel &options)
{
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
    if (paging)
        for (int column = kFareColumns; column > kFareCells && column >= sectionNo; --column)
            if (record.fare(column) > 0 && !dataColumns.contains(column)) {
                last = (column - 1) / kFareCells;
                break;
            }
    if (last < 0)
        return { 0 };
    QVector<int> pages;
    for (int page = qMin((sectionNo - 1) / kFareCells, last); page <= last; ++page)
        pages << page;
    return pages;
}

QVector<FareView> fareViews(const ExtensionSettings &settings, const FareRecord &cash, const FareRecord *ic,
    int sectionNo, const QVector<int> &dataColumns, const FareRecord *child)
{
    const FareRecord &childFares = child ? *child : cash;
    QVector<FareView> views;
    const auto add = [&](FareKind kind, const FareRecord &record) {
        for (int page : pagesOf(record, sectionNo, settings.paging, dataColumns))
            views.append({ kind, page });
    };
    if (settings.childFare == ChildFare::Only) {
        add(FareKind::Child, childFares);
        return views;
    }
    add(FareKind::Cash, cash);
    if (settings.childFare == ChildFare::Alternate)
        add(FareKind::Child, childFares);
    if (settings.icFare && ic)
        add(FareKind::Ic, *ic);
    return views;
}

int viewMs(const ExtensionSettings &settings, const QVector<FareView> &views, int index)
{
    const FareKind kind = views.at(index).kind;
    const bool paged
        = std::count_if(views.begin(), views.end(), [kind](const FareView &v) { return v.kind == kind; }) > 1;
    return (paged ? settings.pagingSeconds : settings.alternateSeconds) * 1000;
}

route::FareAt viewFares(
    FareKind kind, const FareRecord &cash, const FareRecord *ic, bool lateNight, const FareRecord *child)
{
    const FareRecord &record = kind == FareKind::Ic && ic ? *ic
        : kind == FareKind::Child && child                ? *child
                                                          : cash;
    route::FareAt fares = route::recordFares(record, lateNight);
    if (kind != FareKind::Child || child)
        return fares;
    return [fares](int column) -> std::optional<qint16> {
        const auto fare = fares(column);
        return fare ? std::optional<qint16>(childFare(*fare)) : std::nullopt;
    };
}

labels::LabelTexts pageLabelTexts(int style, int leadingZero, int page, const labels::LabelTexts &current)
{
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
