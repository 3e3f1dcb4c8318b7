// Times SetChimei of a 20-character name (byte-pair cells, glyph rendering,
// dot sampling) and prints the median. Usage: bench_chimei_layout [runs]
#include "core/chimei/ChimeiDisplay.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    // Kanji, kana, a long-vowel mark (outline fallback), brackets (turned).
    const QString name = QStringLiteral("市立中央病院前（南口）バスターミナル行き");
    chimei::ChimeiDisplay display;

    QElapsedTimer timer;
    timer.start();
    display.SetChimei(name); // opens the font files
    const double firstMs = timer.nsecsElapsed() / 1e6;

    std::vector<double> ms;
    ms.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        timer.restart();
        display.SetChimei(name);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("SetChimei, %d characters, %d runs\n", int(name.size()), runs);
    std::printf("  first call (fonts opened): %.3f ms\n", firstMs);
    std::printf("  median: %.3f ms   p95: %.3f ms   max: %.3f ms   (goal: median <= 1 ms)\n",
        ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
    std::printf("  dots lit: %d, canvas %d px tall\n", display.canvas().dotCount(), display.canvasHeight());
    return 0;
}
