/*
 * Answers questions about a ticket plug-in and draws its ticket, given the plug-in's path. The
 * calls that take a path go through load, which keeps the parsed plug-in or the reason for its
 * refusal and checks the file's time and size on each call, so they can be made in any order. The
 * kept results live in one table without a lock, so calls from several threads must not overlap.
 */
#include "core/ticket/TicketLibrary.h"

#include "core/ticket/TicketPainter.h"
#include "core/ticket/TicketPlugin.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace ticketlib {

namespace {

struct Cached {
    QDateTime modified;
    qint64 size = -1;
    ticket::PluginRead read;
};

// A plug-in is read again only when its file changed; a stop shown draws
// from the kept one.
const ticket::PluginRead &load(const QString &path)
{
    static QHash<QString, Cached> cache;
    const QFileInfo info(path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    Cached &entry = cache[path];
    // A new entry has size -1 and a null time, just what a missing file gives, so comparing them
    // would take it as up to date. The last test, a failed read without a reason, forces that
    // first read.
    if (entry.size != size || entry.modified != modified
        || (!entry.read.ok() && entry.read.error.isEmpty())) {
        entry.read = ticket::readTicketPlugin(path);
        entry.modified = modified;
        entry.size = size;
    }
    // The reference points into the table, where a call for a new path can move the entries: use
    // it at once and do not keep it.
    return entry.read;
}

// Just 1 counts as yes; 2 or -1, which a plug-in may also hold, reads as no.
QString yesNo(qint32 field)
{
    return field == 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
}

} // namespace

int Mizore_GetPlgInfo(const QString &path, PlgInfo &info)
{
    const ticket::PluginRead &read = load(path);
    if (!read.ok())
        return 0;
    info = read.plugin->info;
    return 1;
}

void Mizore_SetPlgComment(const QString &path, QString &notes)
{
    const ticket::PluginRead &read = load(path);
    if (read.ok())
        notes = read.plugin->notes;
}

void Mizore_SetCorpAddList(const QString &path, QStringList &list)
{
    const ticket::PluginRead &read = load(path);
    if (read.ok())
        list << read.plugin->companies;
}

void Mizore_DrawSeiriken(const QString &path, QPainter &painter, const QString &stopName, const QString &date,
    const QString &time, qint32 routeNo, qint16 seiriNum, qint16 row, qint16 company)
{
    const ticket::PluginRead &read = load(path);
    if (!read.ok())
        return;
    // An index outside the list, -1 among them, gives an empty company name.
    const QStringList &companies = read.plugin->companies;
    ticket::TicketFields fields { stopName, date, time, routeNo, seiriNum, row,
        company >= 0 && company < companies.size() ? companies.at(company) : QString() };
    ticket::drawTicket(*read.plugin, painter, fields);
}

QStringList propertyLines(const PlgInfo &p)
{
    QStringList lines {
        QStringLiteral("日付の印字 ") + yesNo(p.CanDate),
        QStringLiteral("時刻の印字 ") + yesNo(p.CanTime),
        QStringLiteral("系統番号の印字 ") + yesNo(p.CanRouteNo),
        QStringLiteral("停名の印字 ") + yesNo(p.CanStopName),
        QStringLiteral("バーコード印字 ") + yesNo(p.CanBarcode),
    };
    if (p.CanBarcode == 1)
        lines << QStringLiteral("バーコード本数 ---> ") + QString::number(p.BarcodeCount)
              << QStringLiteral("バーコード系統方式 ")
                + (p.BarcodeMode == 1 ? QStringLiteral("---> 連番式")
                                      : QStringLiteral("---> 系統番号＋往復フラグ"))
              << QStringLiteral("設定可能な系統範囲 ") + QStringLiteral("---> 1 ～ ")
                + QString::number(p.RouteMax)
              << QStringLiteral("停留所認識範囲 ---> ") + QString::number(p.StopFrom) + QStringLiteral(" ～ ")
                + QString::number(p.StopTo);
    // CorpCount is a number of names and not a flag, hence the test for at least 1.
    lines << QStringLiteral("社名切り替え:")
            + (p.CorpCount >= 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可"));
    return lines;
}

QString refusal(const QString &path)
{
    return load(path).error;
}

} // namespace ticketlib
