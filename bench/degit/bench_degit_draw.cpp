// Prints what one drawing of a digit cell costs: a fare written into a
// default cell, and the lamp test of a fifteen-position large cell, each with
// the bitmap the window then shows; the median over ROUNDS rounds (first
// argument, 15 by default).
#include "core/degit/DegitCell.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int g_rounds = 15;

template <typename Draw> double medianMicroseconds(Draw draw)
{
    constexpr int kPerRound = 400;
    std::vector<double> rounds;
    for (int r = 0; r < g_rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kPerRound; ++i)
            draw(i);
        rounds.push_back(timer.nsecsElapsed() / 1000.0 / kPerRound);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc > 1)
        g_rounds = std::max(1, std::atoi(argv[1]));
    for (int style = 0; style < 3; ++style) {
        DegitCell fare;
        fare.setDegitStyle(style);
        const double fareUs = medianMicroseconds([&](int i) {
            fare.setValue(100 + i % 900);
            fare.image();
        });
        DegitCell large;
        large.setDegitStyle(style);
        large.setDegitSize(2);
        large.setKeta(15);
        const double lampUs = medianMicroseconds([&](int i) {
            large.ResetDegit(i % 2 == 0);
            large.image();
        });
        const DegitPicture picture = fare.picture();
        const double outlineUs = medianMicroseconds([&](int) { picture.paint(picture.size); });
        std::printf("style %d: fare into a 4-position cell %.1f us (filling every outline: %.1f us); "
                    "lamp test of 15 large positions %.1f us\n",
            style, fareUs, outlineUs, lampUs);
    }
    return 0;
}
