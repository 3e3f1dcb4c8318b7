#pragma once

#include <QString>

struct OptionsModel;
class TicketPreviewHost;

// Loads the plug-in at `path` for the preview page and the control panel:
// its property lines and notes into the model, the preview picture's size
// and its company names (added, the list is not emptied). Non-zero when the
// file is a usable plug-in; otherwise nothing changes. Reports nothing: the
// "..." button reports a refusal, the start-up passes over it.
int SetPlgin(const QString &path, OptionsModel &model, TicketPreviewHost &host);
