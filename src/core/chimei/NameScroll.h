#pragma once

#include <QtGlobal>

namespace chimei {

class ScrollHost;

// The scroll of a long name, driven by elapsed time instead of a busy loop:
// a blank pause, the name rising from below the viewport by Speed / 200
// pixel per pass, travel on until its bottom edge is a whole viewport
// height above the top, the canvas back below, a blank pause, and again.
class NameScroll {
public:
    enum class Phase { Idle, StartPause, Moving, RepeatPause };

    // Passes per second: the default Speed 5 then moves 64 pixels, two
    // glyph cells, a second.
    static constexpr int kPassesPerSecond = 2560;
    static constexpr int kSpeedDivisor = 200;
    // Time lost beyond this (a suspended machine) is skipped, not replayed.
    static constexpr qint64 kMaxCatchUpMs = 60000;

    explicit NameScroll(ScrollHost &host);

    // Starts from the first pause; the canvas is expected below the viewport.
    void start(qint64 nowMs);
    // Ends the scroll where it is; the caller places the canvas.
    void stop();
    // Runs the passes and pauses due by `nowMs`; true when the canvas moved.
    bool advance(qint64 nowMs);
    // Milliseconds from `nowMs` until a pause ends or the canvas has moved
    // by `pixels`; -1 when nothing can change.
    qint64 msUntilNextChange(qint64 nowMs, int pixels = 1) const;

    Phase phase() const { return phase_; }
    bool running() const { return phase_ != Phase::Idle; }
    double position() const { return position_; }

private:
    bool isPause() const { return phase_ == Phase::StartPause || phase_ == Phase::RepeatPause; }
    bool endPause(qint64 nowMs, bool &moved);
    bool runPasses(qint64 nowMs, bool &moved);
    void place(double top, bool &moved);

    ScrollHost &host_;
    Phase phase_ = Phase::Idle;
    double phaseStart_ = 0; // ms
    qint64 lastNow_ = 0;
    qint64 passesDone_ = 0;
    double position_ = 0; // the canvas's wanted top, with its fraction
};

} // namespace chimei
