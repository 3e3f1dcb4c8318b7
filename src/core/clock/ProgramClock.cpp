/*
 * Runs single-shot timers either by machine time, through each ClockTimer's own QTimer, or by a
 * virtual time that only advanceTo moves. Every ClockTimer is listed with the one ProgramClock
 * from construction to destruction, and earliestDue searches that list. A timer started before
 * makeVirtual stays on its QTimer, where advanceTo does not see it.
 */
#include "core/clock/ProgramClock.h"

#include <QCoreApplication>
#include <algorithm>

ProgramClock &ProgramClock::instance()
{
    static ProgramClock clock;
    return clock;
}

ProgramClock::ProgramClock()
{
    steady_.start();
}

qint64 ProgramClock::nowMs() const
{
    return virtual_ ? virtualNowMs_ : steady_.elapsed();
}

void ProgramClock::makeVirtual()
{
    virtual_ = true;
    virtualNowMs_ = 0;
}

void ProgramClock::enrol(ClockTimer *timer)
{
    timers_.push_back(timer);
}

void ProgramClock::leave(ClockTimer *timer)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

ClockTimer *ProgramClock::earliestDue() const
{
    ClockTimer *earliest = nullptr;
    for (ClockTimer *timer : timers_) {
        if (timer->dueMs_ < 0)
            continue;
        if (!earliest || timer->dueMs_ < earliest->dueMs_
            || (timer->dueMs_ == earliest->dueMs_ && timer->order_ < earliest->order_))
            earliest = timer;
    }
    return earliest;
}

qint64 ProgramClock::nextDueMs() const
{
    const ClockTimer *timer = earliestDue();
    return timer ? timer->dueMs_ : -1;
}

void ProgramClock::advanceTo(qint64 ms)
{
    // Zero-time continuations (the action queue's) run before time moves.
    QCoreApplication::sendPostedEvents();
    // The earliest timer is looked up afresh each round, since a slot may start, stop or delete
    // timers. With advanceTo(100), a timer due at 40 that restarts itself for 30 fires at 40, 70
    // and 100.
    while (ClockTimer *timer = earliestDue()) {
        if (timer->dueMs_ > ms)
            break;
        virtualNowMs_ = std::max(virtualNowMs_, timer->dueMs_);
        // Cleared before the signal, so that a start() made by a slot is not wiped out; the timer
        // is not touched afterwards, as a slot may delete it.
        timer->dueMs_ = -1;
        emit timer->timeout();
        QCoreApplication::sendPostedEvents();
    }
    virtualNowMs_ = std::max(virtualNowMs_, ms);
}

void ProgramClock::singleShot(int ms, QObject *context, std::function<void()> then)
{
    if (!instance().virtual_) {
        QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, context, std::move(then));
        return;
    }
    auto *timer = new ClockTimer(context);
    // The timer is a child of the context and dies with it, callback included. It is still
    // emitting here, so it is deleted later.
    QObject::connect(timer, &ClockTimer::timeout, timer, [timer, then = std::move(then)]() {
        timer->deleteLater();
        then();
    });
    timer->start(ms);
}

ClockTimer::ClockTimer(QObject *parent)
    : QObject(parent)
{
    real_.setSingleShot(true);
    real_.setTimerType(Qt::PreciseTimer);
    connect(&real_, &QTimer::timeout, this, &ClockTimer::timeout);
    ProgramClock::instance().enrol(this);
}

ClockTimer::~ClockTimer()
{
    ProgramClock::instance().leave(this);
}

void ClockTimer::start(int ms)
{
    ProgramClock &clock = ProgramClock::instance();
    ms = std::max(ms, 0);
    if (!clock.virtual_) {
        real_.start(ms);
        return;
    }
    dueMs_ = clock.virtualNowMs_ + ms;
    order_ = ++clock.order_;
}

void ClockTimer::stop()
{
    // Both schedules are cleared, whichever one the timer was started on.
    real_.stop();
    dueMs_ = -1;
}

bool ClockTimer::isActive() const
{
    return real_.isActive() || dueMs_ >= 0;
}
