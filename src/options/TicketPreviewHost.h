#pragma once

#include <QStringList>

// The control panel's preview area as loading a plug-in changes it.
class TicketPreviewHost {
public:
    virtual ~TicketPreviewHost() = default;

    // The ticket picture's size, in pixels.
    virtual void setPreviewSize(int width, int height) = 0;
    // The company list: names added at its end with none selected, or emptied.
    virtual void addCompanies(const QStringList &names) = 0;
    virtual void clearCompanies() = 0;
    // The options' "OK" has applied them (the preview may have been switched on).
    virtual void previewOptionsApplied() { }
};
