// Rendering a route of 40 announcements ahead, in the background, after its
// route setting: how long until all are in the cache, and how long the
// event loop of the windows' thread went at most without answering
// meanwhile (a timer of 1 ms notes the largest gap between its ticks).
// The baseline is the same loop for the same time with nothing rendered;
// the runs alternate, each with an empty cache.
//
//   bench_speech_ahead [PAIRS]

#include "announce/TapeController.h"
#include "announce/speech/OpenJTalkEngine.h"
#include "core/options/OptionsModel.h"
#include "core/text/Cp932.h"
#include "sound/Mixer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kItems = 40;
constexpr int kDefaultPairs = 3;
constexpr int kGoalGapMs = 20;

struct BenchHost : TapeHost {
    OptionsModel model;
    void setTapeGroupEnabled(bool) override { }
    void setTapeButtonsEnabled(bool) override { }
    void setTapeCaption(const QString &) override { }
    void setTapeToolTip(const QString &) override { }
    void stepData(DataStep, Continuation done) override { done(); }
    const OptionsModel &options() const override { return model; }
    QWidget *dialogOwner() override { return nullptr; }
};

// Runs the event loop until `done` or `ms` have passed; the largest gap
// between two ticks of a 1 ms timer, in ms.
double largestGap(const std::function<bool()> &done, qint64 ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 worst = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last);
        last = now;
        if ((done && done()) || clock.elapsed() >= ms)
            QCoreApplication::quit();
    });
    tick.start();
    QCoreApplication::exec();
    return worst / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
    static const char *const places[] = { "市役所前", "中央公園", "本町一丁目", "市民病院東口", "駅前" };
    QByteArray tape;
    for (int i = 0; i < kItems; ++i)
        tape += cp932::encode(QString::fromUtf8("次は、%1%2番です。お降りの方はお知らせください。")
                                  .arg(QString::fromUtf8(places[i % 5]))
                                  .arg(i + 1))
            + ",0,0\r\n";
    std::vector<double> totals, busyGaps, idleGaps;
    for (int pair = 0; pair < pairs; ++pair) {
        QTemporaryDir dir;
        QFile file(dir.filePath("1tp.csv"));
        if (!file.open(QIODevice::WriteOnly) || file.write(tape) != tape.size())
            return 1;
        file.close();
        OpenJTalkEngine::Resources resources
            = OpenJTalkEngine::defaultResources(QStringLiteral(MICHIKAZE_SAMPLES_DIR));
        resources.voiceFile = dir.filePath("voice.ini");
        resources.cacheFolder = dir.filePath("cache");
        BenchHost host;
        TapeController controller(host, std::make_unique<OpenJTalkEngine>(resources), [](auto &&...) {});
        controller.InitSpeech();
        if (!controller.SpeechEnabled()) {
            std::fprintf(stderr, "bench_speech_ahead: speech engine unavailable\n");
            return 1;
        }
        QElapsedTimer clock;
        clock.start();
        controller.LoadTapeData(dir.path() + "/", "1");
        const QDir cache(resources.cacheFolder);
        const double busy = largestGap(
            [&] { return cache.entryList({ "*.speech" }, QDir::Files).size() >= kItems; }, 600000);
        const double total = clock.elapsed() / 1000.0;
        controller.ReleaseSpeech();
        const double idle = largestGap({}, qint64(total * 1000));
        totals.push_back(total);
        busyGaps.push_back(busy);
        idleGaps.push_back(idle);
        std::printf("run %d: %d items rendered in %.2f s; largest gap %.1f ms rendering, %.1f ms idle\n",
            pair + 1, kItems, total, busy, idle);
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < busyGaps.size(); ++i)
        ratios.push_back(busyGaps[i] / std::max(0.001, idleGaps[i]));
    std::printf("rendering %d announcements ahead: median %.2f s; largest gap median %.1f ms (idle %.1f ms, "
                "ratio %.2f, spread %.2f-%.2f; goal <= %d ms)\n",
        kItems, median(totals), median(busyGaps), median(idleGaps), median(ratios),
        *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
        kGoalGapMs);
    return 0;
}
