#pragma once

#include "core/value/Continuation.h"

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop's thread,
// so the program can stop its sounds and speech before it ends. The
// process then ends by the same signal, as an unhandled one would end it:
// whoever sent it sees the usual outcome. Nothing is saved; the settings
// are written only when the operator confirms the exit.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    TerminationSignals(Continuation cleanup, QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    void deliver();

    Continuation cleanup_;
    QSocketNotifier *notifier_ = nullptr;
};
