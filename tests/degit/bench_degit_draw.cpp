// Prints what one drawing of a digit cell costs: a fare written into a
// default cell, and the lamp test of a fifteen-position large cell.
#include "core/degit/DegitCell.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each round gives the mean of its 400 draws, and the median of the fifteen rounds is returned, so
// a round slowed by other work on the machine does not shift the result.
template <typename Draw> double medianMicroseconds(Draw draw)
{
    constexpr int kRounds = 15, kPerRound = 400;
    std::vector<double> rounds;
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kPerRound; ++i)
            draw(i);
        rounds.push_back(timer.nsecsElapsed() / 1000.0 / kPerRound);
    }
    std::sort(rounds.begin(), rounds.end());
    // Index 7 of the sorted rounds, with seven on either side, because the count is odd.
    return rounds[kRounds / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    for (int style = 0; style < 3; ++style) {
        DegitCell fare;
        fare.setDegitStyle(style);
        // `i` stays below 400, so the fares run from 100 to 499: three digits, and a new value at
        // each draw.
        const double fareUs = medianMicroseconds([&](int i) { fare.setValue(100 + i % 900); });
        DegitCell large;
        large.setDegitStyle(style);
        large.setDegitSize(2);
        large.setKeta(15);
        // Alternates the lamp test with blanking, so the figure is the mean of the two.
        const double lampUs = medianMicroseconds([&](int i) { large.ResetDegit(i % 2 == 0); });
        const DegitPicture picture = fare.picture();
        const double outlineUs = medianMicroseconds([&](int) { picture.paint(picture.size); });
        std::printf("style %d: fare into a 4-position cell %.1f us (filling every outline: %.1f us); "
                    "lamp test of 15 large positions %.1f us\n",
            style, fareUs, outlineUs, lampUs);
    }
    return 0;
}
