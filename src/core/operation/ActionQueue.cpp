#include "core/operation/ActionQueue.h"

#include <QTimer>
#include <memory>

void ActionQueue::post(Action action)
{
    queue_.push_back(std::move(action));
    if (!running_)
        runNext();
}

void ActionQueue::postNow(std::function<void()> action)
{
    post([action = std::move(action)](Continuation done) {
        action();
        done();
    });
}

void ActionQueue::runNext()
{
    // An action that completes at once would otherwise start the next one
    // from inside itself; the loop keeps the stack flat.
    while (!queue_.empty()) {
        Action action = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        struct Progress {
            bool returned = false;
            bool finished = false;
        };
        auto progress = std::make_shared<Progress>();
        action([this, progress]() {
            if (progress->finished)
                return; // a second call of the same continuation
            progress->finished = true;
            running_ = false;
            if (!progress->returned)
                return; // finished inline: the loop below goes on
            // Finished later, from a timer or a sound: continue on a fresh stack.
            QTimer::singleShot(0, this, [this]() {
                if (!running_)
                    runNext();
            });
        });
        progress->returned = true;
        if (!progress->finished)
            return;
    }
    emit idle();
}
