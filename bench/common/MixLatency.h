#pragma once

// Shared by the sound and speech latency benchmarks: times, over many runs,
// how long the mix takes to carry the first audible sample after a start,
// as the mixer's post-mix hook sees it (device output latency comes on top).

#include "sound/Mixer.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace mixlatency {

using Clock = std::chrono::steady_clock;

struct Probe {
    int audible = 0;
    std::atomic<bool> armed { false };
    std::atomic<Clock::rep> heardAt { 0 };
};

inline Probe &probe()
{
    static Probe p;
    return p;
}

inline void SDLCALL postMix(void *, Uint8 *stream, int length)
{
    Probe &p = probe();
    if (!p.armed.load())
        return;
    const auto *samples = reinterpret_cast<const Sint16 *>(stream);
    for (int i = 0; i < length / int(sizeof(Sint16)); ++i) {
        if (std::abs(int(samples[i])) > p.audible) {
            p.heardAt.store(Clock::now().time_since_epoch().count());
            p.armed.store(false);
            return;
        }
    }
}

// Calls `start` `runs` times, `spacingMs` apart, and `stop` (if given) after
// each run; returns the latency of each run whose sound reached the mix, in
// ms. A sample above `audible` (of 32767) counts as heard.
inline std::vector<double> measure(int runs, int spacingMs, int audible, const std::function<void()> &start,
    const std::function<void()> &stop = {})
{
    Probe &p = probe();
    p.audible = audible;
    mixer::setPostMix(postMix, nullptr);
    std::vector<double> latencies;
    Clock::time_point startedAt;
    int run = 0;
    QTimer step;
    step.setInterval(spacingMs);
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (run > 0) {
            const Clock::rep heard = p.heardAt.exchange(0);
            if (heard != 0) {
                const auto elapsed = Clock::time_point(Clock::duration(heard)) - startedAt;
                latencies.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
            }
            if (stop)
                stop();
        }
        if (run == runs) {
            QCoreApplication::quit();
            return;
        }
        ++run;
        p.heardAt.store(0);
        p.armed.store(true);
        startedAt = Clock::now();
        start();
    });
    step.start();
    QCoreApplication::exec();
    mixer::setPostMix(nullptr, nullptr);
    return latencies;
}

// Prints min, median, p90 and max under `title`; false when nothing was heard.
inline bool report(
    const char *program, const char *title, std::vector<double> latencies, int runs, int goalMs)
{
    if (latencies.empty()) {
        std::fprintf(stderr, "%s: the sound never reached the mix\n", program);
        return false;
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) { return latencies[std::size_t(q * double(latencies.size() - 1))]; };
    std::printf(
        "%s (driver %s, %zu of %d runs):\n", title, qPrintable(mixer::driverName()), latencies.size(), runs);
    std::printf("  min %.1f ms  median %.1f ms  p90 %.1f ms  max %.1f ms  (goal <= %d ms)\n",
        latencies.front(), at(0.5), at(0.9), latencies.back(), goalMs);
    return true;
}

} // namespace mixlatency
