#pragma once

#include "core/ticket/PlgInfo.h"
#include "core/ticket/TicketTemplate.h"

#include <QString>
#include <QStringList>

class QPainter;

// The ticket plug-in calls of our resource library: what the options page
// and the control panel ask of a plug-in, named by path. A plug-in is read
// once and kept until its file changes.
namespace ticketlib {

// Non-zero when `path` is a usable plug-in; `info` (all zero before the
// call) is then filled.
int Mizore_GetPlgInfo(const QString &path, PlgInfo &info);

// The plug-in's notes put into `notes` (unchanged for an unusable file).
void Mizore_SetPlgComment(const QString &path, QString &notes);

// The plug-in's company names added to the end of `list`.
void Mizore_SetCorpAddList(const QString &path, QStringList &list);

// Draws the ticket into `painter`; an unusable path draws nothing, and
// nothing is reported. `company` is the list index, -1 for none chosen.
void Mizore_DrawSeiriken(const QString &path, QPainter &painter, const QString &stopName, const QString &date,
    const QString &time, qint32 routeNo, qint16 seiriNum, qint16 row, qint16 company);

// The properties page's lines for a plug-in record, in their order.
QStringList propertyLines(const PlgInfo &info);

// The reason the last read of `path` refused it, for the plug-in's author.
QString refusal(const QString &path);

} // namespace ticketlib
