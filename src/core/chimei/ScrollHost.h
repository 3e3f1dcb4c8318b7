#pragma once

namespace chimei {

// What the scroll reads and moves. Speed and pause are read live, so slider
// moves take effect at once.
class ScrollHost {
public:
    virtual ~ScrollHost() = default;
    virtual int speed() const = 0;
    virtual void setSpeed(int speed) = 0;
    virtual int scrollStartWait() const = 0;
    virtual int viewportHeight() const = 0;
    virtual int canvasHeight() const = 0;
    virtual int canvasTop() const = 0;
    virtual void moveCanvas(int top) = 0;
};

} // namespace chimei
