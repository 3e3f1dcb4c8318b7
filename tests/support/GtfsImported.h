#pragma once

// Everything an import of a GTFS route writes, as one text, for comparing
// two imports.

#include "core/gtfs/Feed.h"
#include "core/gtfs/RouteImport.h"

#include <QString>

namespace testgtfs {

// The stop names, the fare records of every fare file, the announcements,
// the readings and the summary of `route`; the reason when it cannot be
// imported.
inline QString imported(const gtfs::Feed &feed, const QString &route)
{
    QString why;
    const auto r = gtfs::importRoute(feed, route, QString(), &why);
    if (!r)
        return why;
    QString out = r->names.join(u',') + u'\n';
    for (const auto *records : { &r->adult, &r->child, &r->ic })
        for (const FareRecord &rec : *records) {
            out += QString::number(rec.SeiriNum) + u':';
            for (qint16 f : rec.Fare)
                out += QString::number(f) + u' ';
            out += u'\n';
        }
    for (const TapeItem &item : r->tape)
        out += item.Text + QString::number(item.LinkFlag) + QString::number(item.SoundFlag) + u'\n';
    for (const auto &[name, reading] : r->readings)
        out += name + u'=' + reading + u'\n';
    return out + r->summary.join(u'\n');
}

} // namespace testgtfs
