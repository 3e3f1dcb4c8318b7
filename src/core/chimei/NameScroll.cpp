#include "core/chimei/NameScroll.h"

#include "core/chimei/ScrollHost.h"

#include <algorithm>
#include <cmath>

namespace chimei {
namespace {

constexpr double kPassMs = 1000.0 / NameScroll::kPassesPerSecond;
constexpr qint64 kMaxCatchUpPasses = NameScroll::kMaxCatchUpMs * NameScroll::kPassesPerSecond / 1000;
// Keeps a runaway position (a negative speed never ends a cycle) in range.
constexpr double kPositionLimit = 1e9;

} // namespace

NameScroll::NameScroll(ScrollHost &host)
    : host_(host)
{
}

void NameScroll::start(qint64 nowMs)
{
    phase_ = Phase::StartPause;
    phaseStart_ = double(nowMs);
    lastNow_ = nowMs;
    passesDone_ = 0;
    position_ = host_.viewportHeight();
}

void NameScroll::stop()
{
    phase_ = Phase::Idle;
}

bool NameScroll::advance(qint64 nowMs)
{
    nowMs = std::max(nowMs, lastNow_);
    bool moved = false;
    while (phase_ != Phase::Idle) {
        const bool phaseEnded = isPause() ? endPause(nowMs, moved) : runPasses(nowMs, moved);
        if (!phaseEnded)
            break;
    }
    lastNow_ = nowMs;
    return moved;
}

bool NameScroll::endPause(qint64 nowMs, bool &moved)
{
    const double end = phaseStart_ + std::max(0, host_.scrollStartWait());
    if (double(nowMs) < end)
        return false;
    // A pause shortened after its new end had passed ends now, not back
    // then: the name must not jump ahead.
    const double endedAt = std::max(end, double(lastNow_));
    if (phase_ == Phase::StartPause) {
        if (host_.speed() == 0)
            host_.setSpeed(1);
        position_ = host_.viewportHeight();
        place(position_, moved);
    }
    phase_ = Phase::Moving;
    phaseStart_ = endedAt;
    passesDone_ = 0;
    return true;
}

bool NameScroll::runPasses(qint64 nowMs, bool &moved)
{
    qint64 due = qint64(std::floor((double(nowMs) - phaseStart_) / kPassMs));
    if (due - passesDone_ > kMaxCatchUpPasses) {
        phaseStart_ += double(due - passesDone_ - kMaxCatchUpPasses) * kPassMs;
        due = passesDone_ + kMaxCatchUpPasses;
    }
    while (passesDone_ < due) {
        ++passesDone_;
        position_ -= double(host_.speed()) / kSpeedDivisor;
        position_ = std::clamp(position_, -kPositionLimit, kPositionLimit);
        place(position_, moved);
        const int viewport = host_.viewportHeight();
        // The cycle ends once the bottom edge is a viewport height above the top.
        if (float(host_.canvasTop()) + float(host_.canvasHeight()) <= -float(viewport)) {
            position_ = viewport;
            place(position_, moved);
            phase_ = Phase::RepeatPause;
            phaseStart_ += double(passesDone_) * kPassMs;
            passesDone_ = 0;
            return true;
        }
    }
    return false;
}

void NameScroll::place(double top, bool &moved)
{
    // The canvas moves by whole pixels; the position keeps its fraction.
    const int pixels = int(std::lround(top));
    if (host_.canvasTop() != pixels) {
        host_.moveCanvas(pixels);
        moved = true;
    }
}

qint64 NameScroll::msUntilNextChange(qint64 nowMs, int pixels) const
{
    double at = 0;
    if (phase_ == Phase::Idle) {
        return -1;
    } else if (isPause()) {
        at = phaseStart_ + std::max(0, host_.scrollStartWait());
    } else {
        const double step = double(host_.speed()) / kSpeedDivisor;
        if (step == 0)
            return -1;
        // The first pass that takes the position past the point where the
        // rounded top is `pixels` away.
        const double top = host_.canvasTop();
        const double reach = std::max(1, pixels) - 0.5;
        const double distance = step > 0 ? position_ - (top - reach) : (top + reach) - position_;
        const double passes = std::max(0.0, std::floor(distance / std::abs(step))) + 1;
        at = phaseStart_ + (double(passesDone_) + passes) * kPassMs;
    }
    return std::max<qint64>(0, qint64(std::ceil(at - double(nowMs))));
}

} // namespace chimei
