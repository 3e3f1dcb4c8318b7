/*
 * Queries the plug-in before changing anything, so an empty path or a failed query returns 0 with
 * the model and the host as they were.
 */
#include "options/SetPlgin.h"

#include "core/options/OptionsModel.h"
#include "core/ticket/TicketLibrary.h"
#include "options/TicketPreviewHost.h"

int SetPlgin(const QString &path, OptionsModel &model, TicketPreviewHost &host)
{
    if (path.isEmpty())
        return 0;
    PlgInfo info;
    if (ticketlib::Mizore_GetPlgInfo(path, info) == 0)
        return 0;
    ticketlib::Mizore_SetPlgComment(path, model.pluginNotes);
    model.pluginProperties = ticketlib::propertyLines(info);
    host.setPreviewSize(info.PrevWidth, info.PrevHeight);
    // With no companies the host's list is left alone.
    if (info.CorpCount >= 1) {
        QStringList names;
        ticketlib::Mizore_SetCorpAddList(path, names);
        host.addCompanies(names);
    }
    return 1;
}
