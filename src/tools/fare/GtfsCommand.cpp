/*
 * Lists the routes of a GTFS feed, or turns one route into the simulator's files in a folder.
 * runGtfs reads the feed first and then either prints the table or imports the route, settles the
 * route number that begins most file names, makes the folder and writes the files one by one.
 * Nothing is created on disk until the import and the number have succeeded. The summary is
 * gathered along the way and printed at the end, so it appears only when every file was written.
 */
#include "GtfsCommand.h"

#include "Console.h"
#include "core/fare/CsvLine.h"
#include "core/fare/Hy3Writer.h"
#include "core/files/SafeFile.h"
#include "core/gtfs/FeedSource.h"
#include "core/gtfs/RouteImport.h"
#include "core/text/Cp932.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kErrorsShown = 20;

// Columns padded to their widest entry, counted in display columns (a
// full-width character takes two).
int displayWidth(const QString &text)
{
    int width = 0;
    for (QChar c : text)
        width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

// Text that already fills the width comes back unchanged; it is never cut.
QString padded(const QString &text, int width)
{
    return text + QString(qMax(0, width - displayWidth(text)), u' ');
}

QByteArray table(const QVector<QStringList> &rows)
{
    // The first pass finds the widths and the second lays out the rows, since a later row can
    // still widen a column. Rows may differ in length.
    QVector<int> widths;
    for (const QStringList &row : rows)
        for (int k = 0; k < row.size(); ++k) {
            // Adding one entry is enough, because k climbs from 0 one step at a time and so is at
            // most one past the end.
            if (widths.size() <= k)
                widths << 0;
            widths[k] = qMax(widths[k], displayWidth(row[k]));
        }
    QString out;
    for (const QStringList &row : rows) {
        QString line;
        // The last cell of a row is not padded, so lines do not end in filler spaces.
        for (int k = 0; k < row.size(); ++k)
            line += k + 1 < row.size() ? padded(row[k], widths[k]) + QStringLiteral("  ") : row[k];
        out += line + u'\n';
    }
    return out.toUtf8();
}

// On failure the reason has been printed and *feed is left untouched.
bool readFeed(const QString &path, gtfs::Feed *feed)
{
    QString why;
    const std::unique_ptr<gtfs::FeedSource> source = gtfs::FeedSource::open(path, &why);
    if (!source) {
        console::message(why);
        return false;
    }
    gtfs::ReadResult read = gtfs::readFeed(*source);
    if (!read.ok()) {
        for (int i = 0; i < read.errors.size() && i < kErrorsShown; ++i) {
            console::message(QStringLiteral("%1: %2").arg(path, read.errors[i].toString()));
            // The Japanese line is left out when there is none or when it would only repeat the
            // English message.
            if (!read.errors[i].japanese.isEmpty() && read.errors[i].japanese != read.errors[i].message)
                console::message(QStringLiteral("%1: %2").arg(path, read.errors[i].toJapanese()));
        }
        return false;
    }
    *feed = std::move(read.feed);
    return true;
}

int list(const gtfs::Feed &feed)
{
    QVector<QStringList> rows;
    rows << QStringList { QStringLiteral("route_id"), QStringLiteral("number（系統）"),
        QStringLiteral("name（名前）"), QStringLiteral("agency（事業者）"), QStringLiteral("trips（便数）") };
    QByteArray out;
    const QVector<gtfs::RouteListing> listings = gtfs::listRoutes(feed);
    for (const gtfs::RouteListing &l : listings) {
        const gtfs::Route &r = feed.routes[l.route];
        rows << QStringList { r.id, r.shortName, r.longName, feed.agencyName(r.agencyId),
            QString::number(l.tripCount) };
        // Each stop pattern becomes a row below its route, with the first two cells empty so that
        // its text falls into the name column. Taking the first and last stop requires a pattern
        // with at least one stop.
        for (const gtfs::Pattern &p : l.patterns) {
            const bool covered = gtfs::faresCover(feed, l.route, p);
            rows << QStringList { QString(), QString(),
                QStringLiteral("  %1 stops（停留所）: %2 → %3")
                    .arg(p.stops.size())
                    .arg(feed.stops[p.stops.first()].name, feed.stops[p.stops.last()].name),
                QStringLiteral("trip %1").arg(feed.trips[p.trip].id),
                QStringLiteral("%1 trip(s)（便）, %2")
                    .arg(p.tripCount)
                    .arg(covered ? QStringLiteral("fares complete（運賃あり）")
                                 : QStringLiteral("fares incomplete（運賃が欠けています）")) };
        }
    }
    out = table(rows);
    if (!console::writeOutput(out)) {
        console::message(QStringLiteral("cannot write to standard output"));
        return console::kExitFailed;
    }
    return console::kExitOk;
}

// One CRLF line for each item: the quoted text in code page 932, then the two flags as numbers.
// Text abc with flags 1 and 0 gives "abc",1,0.
QByteArray tapeBytes(const QVector<TapeItem> &tape)
{
    QByteArray out;
    for (const TapeItem &item : tape)
        out += cp932::encode(QLatin1Char('"') + item.Text + QLatin1Char('"')) + ','
            + QByteArray::number(item.LinkFlag) + ',' + QByteArray::number(item.SoundFlag) + "\r\n";
    return out;
}

} // namespace

int runGtfs(const GtfsOptions &o)
{
    gtfs::Feed feed;
    if (!readFeed(o.feed, &feed))
        return console::kExitFailed;
    if (o.list)
        return list(feed);

    QString why;
    const std::optional<gtfs::RouteImport> route = gtfs::importRoute(feed, o.route, o.trip, &why);
    if (!route) {
        console::message(why);
        return console::kExitFailed;
    }
    // The number comes from the route's short name unless --number was given. A short name that
    // does not serve exits with 1, being a matter of the feed, while a bad --number exits with 2
    // as wrong usage.
    QString number = o.number;
    if (number.isEmpty()) {
        const auto n = gtfs::routeNumber(feed.routes[feed.routeIndex.value(o.route)]);
        if (!n) {
            console::message(
                QStringLiteral("route %1 has the short name \"%2\", which is no route number 1–99999:"
                               " give one with --number（--number で系統番号を指定してください）")
                    .arg(o.route, feed.routes[feed.routeIndex.value(o.route)].shortName));
            return console::kExitFailed;
        }
        number = QString::number(*n);
    } else {
        bool ok = false;
        const int n = number.toInt(&ok);
        if (!ok || n < 1 || n > 99999) {
            console::message(
                QStringLiteral("--number %1 is no route number 1–99999（系統番号は 1～99999）").arg(number));
            return console::kExitUsage;
        }
        // Converting back normalises the text, so --number 007 gives 7.hy3 and not 007.hy3.
        number = QString::number(n);
    }
    const QDir dir(o.outputDir);
    // A new folder is made; anything else in its place is refused.
    const QFileInfo folder(o.outputDir);
    if (folder.exists() && !folder.isDir()) {
        console::message(QStringLiteral("%1: not a folder（フォルダーではありません）").arg(o.outputDir));
        return console::kExitFailed;
    }
    if (!folder.exists() && !QDir().mkpath(o.outputDir)) {
        console::message(
            QStringLiteral("%1: the folder cannot be made（フォルダーを作れません）").arg(o.outputDir));
        return console::kExitFailed;
    }

    QStringList summary = route->summary;
    QStringList written;
    // Writes one file and remembers its name for the summary. The first failure ends the run, and
    // files written before it stay in the folder.
    const auto put = [&](const QString &name, const QByteArray &bytes) {
        if (!console::writeFile(dir.filePath(name), bytes))
            return false;
        written << name;
        return true;
    };
    if (!put(number + QStringLiteral(".hy3"), hy3::write(route->adult)))
        return console::kExitFailed;
    // The child and IC files are written only when the import has such fares; a file of that name
    // from an earlier run is not removed.
    if (!route->child.isEmpty() && !put(number + QStringLiteral("child.hy3"), hy3::write(route->child)))
        return console::kExitFailed;
    if (!route->ic.isEmpty() && !put(number + QStringLiteral("ic.hy3"), hy3::write(route->ic)))
        return console::kExitFailed;
    if (!put(number + QStringLiteral("tp.csv"), tapeBytes(route->tape)))
        return console::kExitFailed;
    if (!route->readings.isEmpty()) {
        const QString path = dir.filePath(QStringLiteral("readings.csv"));
        QByteArray existing;
        // exists() follows links and is false for a link that leads nowhere. The second test sends
        // such a link through readFile as well, so it is not taken for a missing file.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            const safefile::ReadResult file = safefile::readFile(path, qint64(1) << 20);
            if (!file.ok()) {
                console::message(QStringLiteral("%1: %2; readings not written（よみは書き込んでいません）")
                                     .arg(path, file.problem.description()));
                return console::kExitFailed;
            }
            existing = file.bytes;
        }
        // The new readings are merged with those already in the file, or with nothing when there
        // is none, so writing the result over the old file is meant to add to it.
        QByteArray merged;
        QStringList notes;
        if (!gtfs::mergeReadings(existing, route->readings, &merged, &notes)) {
            console::message(
                QStringLiteral("%1: not UTF-8; readings not written（UTF-8 ではないため書き込んでいません）")
                    .arg(path));
            return console::kExitFailed;
        }
        if (!put(QStringLiteral("readings.csv"), merged))
            return console::kExitFailed;
        summary += notes;
    }
    summary << QStringLiteral("written（書き込み）: %1").arg(written.join(QStringLiteral(", ")));
    if (!console::writeOutput((summary.join(u'\n') + u'\n').toUtf8())) {
        console::message(QStringLiteral("cannot write to standard output"));
        return console::kExitFailed;
    }
    return console::kExitOk;
}
