#pragma once

#include "core/value/Continuation.h"

#include <QObject>
#include <deque>
#include <functional>

// Runs the operator's actions one after another. An action may finish later
// than it returns (the lamp test's pause, a sound played to its end): it gets
// a `done` continuation to call then. Input that arrives meanwhile waits
// here and runs afterwards, in order, while the event loop keeps painting.
class ActionQueue : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(Continuation done)>;

    explicit ActionQueue(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    // Runs `action` now when nothing is running, else after what is queued.
    void post(Action action);
    // Convenience for an action that completes when it returns.
    void postNow(std::function<void()> action);

    bool busy() const { return running_; }
    std::size_t pending() const { return queue_.size(); }

signals:
    // Emitted when the last action has finished and nothing waits.
    void idle();

private:
    void runNext();

    std::deque<Action> queue_;
    bool running_ = false;
};
