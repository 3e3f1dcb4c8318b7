#pragma once

#include "core/chimei/ScrollClock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

class ClockTimer;

// The one clock behind every pause of the program that a viewer sees: the
// lamp test, the fare views' cycle, the stop name's scroll and the presses'
// waits. It runs with the machine's monotonic time; a recording makes it
// virtual, so that time moves only when the recorder steps it and a run
// comes out the same, frame for frame, however fast the machine is.
class ProgramClock : public chimei::ScrollClock {
public:
    static ProgramClock &instance();

    // Milliseconds since the program started (or since the clock turned
    // virtual, which it does before anything waits).
    qint64 nowMs() const override;

    // From now on time stands still until advanceTo moves it. Meant once,
    // before the first timer starts.
    void makeVirtual();
    bool isVirtual() const { return virtual_; }

    // Moves virtual time to `ms`, firing every timer due on the way in the
    // order they fall due (at the time each was due), each followed by the
    // events it posted, so that the chains they start run at that moment.
    void advanceTo(qint64 ms);
    // The earliest time a running timer is due; -1 when none runs.
    qint64 nextDueMs() const;

    // Runs `then` once, `ms` from now, unless `context` is gone by then.
    static void singleShot(int ms, QObject *context, std::function<void()> then);

private:
    friend class ClockTimer;
    ProgramClock();
    void enrol(ClockTimer *timer);
    void leave(ClockTimer *timer);
    ClockTimer *earliestDue() const;

    QElapsedTimer steady_;
    bool virtual_ = false;
    qint64 virtualNowMs_ = 0;
    quint64 order_ = 0;
    std::vector<ClockTimer *> timers_;
};

// A single-shot timer of the program clock: a precise QTimer while the clock
// runs with the machine, the clock's own schedule while it is virtual.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;

    void start(int ms);
    void stop();
    bool isActive() const;

signals:
    void timeout();

private:
    friend class ProgramClock;
    QTimer real_;
    qint64 dueMs_ = -1; // virtual only
    quint64 order_ = 0; // ties fire in the order they were started
};
