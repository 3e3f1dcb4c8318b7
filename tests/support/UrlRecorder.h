#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the URLs the desktop is asked to open, instead of a file manager:
// install it with QDesktopServices::setUrlHandler(scheme, &recorder, "openUrl").
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void openUrl(const QUrl &url) { urls << url; }
};
