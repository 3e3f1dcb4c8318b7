#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace chimei {

// Milliseconds from any fixed start; tests substitute a clock they set.
class ScrollClock {
public:
    virtual ~ScrollClock() = default;
    virtual qint64 nowMs() const = 0;
};

// The monotonic clock of the running program.
class SteadyScrollClock : public ScrollClock {
public:
    SteadyScrollClock() { timer_.start(); }
    qint64 nowMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

} // namespace chimei
