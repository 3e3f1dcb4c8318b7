#pragma once

// Header-only, so that the start-up benchmark's bare Qt program ends exactly
// the way the simulator does.

#include <QEvent>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>

// Runs `then` once every one of `windows` has had its first paint event,
// from the event loop right after that paint.
class FirstPaint : public QObject {
public:
    FirstPaint(std::initializer_list<QWidget *> windows, std::function<void()> then, QObject *parent)
        : QObject(parent)
        , then_(std::move(then))
    {
        for (QWidget *window : windows) {
            window->installEventFilter(this);
            waiting_.insert(window);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && waiting_.remove(watched)) {
            watched->removeEventFilter(this);
            if (waiting_.isEmpty() && then_)
                QTimer::singleShot(0, this, std::exchange(then_, {}));
        }
        return false;
    }

private:
    QSet<QObject *> waiting_;
    std::function<void()> then_;
};

// Ends the process at once, without teardown: how a start-up benchmark run
// ends once both windows are painted.
[[noreturn]] inline void quitAtOnce()
{
    std::fflush(nullptr);
    std::_Exit(0);
}
