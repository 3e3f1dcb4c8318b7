#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

// One simulator per settings file. A windowed simulator listens on a local
// socket named after the settings file it saves, in the user's private
// runtime (or cache) folder; a second plain start on the same settings file
// (a fare file double-clicked, the editor's シミュレーターで開く) hands its
// fare file to the one running and ends, instead of opening a second pair of
// windows on top of the first that would both write one settings file.
class RunningSimulator : public QObject {
    Q_OBJECT
public:
    using Open = std::function<void(const QString &fareFile)>;

    // The socket of the simulator that saves to `settingsPath`; empty when
    // there is no private folder for it.
    static QString socketPath(const QString &settingsPath);

    // Asks the simulator listening at `socket` to open `fareFile` (empty:
    // only to come to the front). True once it has taken the request; false
    // at once when none listens, or after `timeoutMs` without an answer.
    static bool handOver(const QString &socket, const QString &fareFile, int timeoutMs);

    // Listens at `socket` (unless another simulator already does) and calls
    // `open` on the event loop for every request: requests are read without
    // ever waiting for a slow sender, and taken only from this user.
    RunningSimulator(QString socket, Open open, QObject *parent = nullptr);
    ~RunningSimulator() override;

    bool listening() const { return fd_ >= 0; }

private:
    void accept();

    QString socket_;
    Open open_;
    int fd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};
