// Time from "送り" to the first sample of the spoken item in the mix, as the
// mixer's post-mix hook sees it (device output latency comes on top), for
// an item already rendered (rendered ahead after the route setting) and for
// one not yet rendered (the engine runs when it is asked for). The voice
// begins each item with a silence of its own; its length, known from the
// samples, is taken off, so the figure is when the item's first sample was
// mixed. Items are about 20 characters.
//
//   bench_speech_latency [RUNS]

#include "announce/TapeController.h"
#include "announce/speech/OpenJTalkEngine.h"
#include "common/MixLatency.h"
#include "core/options/OptionsModel.h"
#include "core/text/Cp932.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kDefaultRuns = 20;
constexpr int kAudible = 256;
constexpr int kRenderedGoalMs = 30;
constexpr int kUnrenderedGoalMs = 500;
constexpr int kRenderedSpacingMs = 400;
constexpr int kUnrenderedSpacingMs = 2000;

// About 20 characters, each one its own text.
QString item(const char *prefix, int n)
{
    return QString::fromUtf8("ご乗車ありがとうございます。次は%1%2番").arg(QString::fromUtf8(prefix)).arg(n);
}

// A control panel that only holds the options; the items are not linked.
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

// The voice's own silence before the first audible sample, in ms.
double leadingSilenceMs(const SpeechAudio &audio)
{
    for (int i = 0; i < audio.samples.size(); ++i) {
        if (std::abs(int(audio.samples[i])) > kAudible)
            return 1000.0 * i / audio.sampleRate;
    }
    return 0;
}

std::vector<double> withoutSilence(const std::vector<double> &latencies, const std::vector<double> &silences)
{
    std::vector<double> out;
    for (size_t i = 0; i < latencies.size() && i < silences.size(); ++i)
        out.push_back(latencies[i] - silences[i]);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    QTemporaryDir dir;
    QByteArray tape;
    for (int i = 0; i < runs; ++i)
        tape += "\"" + cp932::encode(item("第", i + 1)) + "\",0,0\r\n";
    QFile file(dir.filePath("1tp.csv"));
    if (!file.open(QIODevice::WriteOnly) || file.write(tape) != tape.size() || !mixer::open()) {
        std::fprintf(stderr, "bench_speech_latency: no tape file or no audio device\n");
        return 1;
    }
    file.close();

    OpenJTalkEngine::Resources resources
        = OpenJTalkEngine::defaultResources(QStringLiteral(MICHIKAZE_SAMPLES_DIR));
    resources.voiceFile = dir.filePath("voice.ini");
    resources.cacheFolder = dir.filePath("cache");
    BenchHost host;
    auto owned = std::make_unique<OpenJTalkEngine>(resources);
    OpenJTalkEngine *engine = owned.get();
    TapeController controller(host, std::move(owned), [](auto &&...) {});
    controller.InitSpeech();
    if (!controller.SpeechEnabled()) {
        std::fprintf(stderr, "bench_speech_latency: speech engine unavailable\n");
        return 1;
    }
    std::vector<double> silences;
    QObject::connect(engine, &OpenJTalkEngine::audioStarted,
        [&silences](const SpeechAudio &audio, bool) { silences.push_back(leadingSilenceMs(audio)); });

    // Rendered: the route is set and rendered ahead before the first "送り".
    QElapsedTimer ahead;
    ahead.start();
    controller.LoadTapeData(dir.path() + "/", "1");
    while (QDir(resources.cacheFolder).entryList({ "*.speech" }, QDir::Files).size() < runs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("rendering %d items ahead took %.2f s\n", runs, ahead.elapsed() / 1000.0);
    const std::vector<double> rendered = mixlatency::measure(
        runs, kRenderedSpacingMs, kAudible, [&] { controller.cmdTapeNext_Click(); },
        [&] { controller.cmdTapeStop_Click(); });
    const bool heard = mixlatency::report("bench_speech_latency",
        "\"送り\" to the item's first sample in the mix, item rendered ahead",
        withoutSilence(rendered, silences), runs, kRenderedGoalMs);

    // Not rendered: each item is new to the engine when it is asked for.
    silences.clear();
    int next = 0;
    const std::vector<double> fresh = mixlatency::measure(
        runs, kUnrenderedSpacingMs, kAudible, [&] { engine->speak(item("新", ++next)); },
        [&] { engine->stop(); });
    const bool heardFresh = mixlatency::report("bench_speech_latency",
        "\"送り\" to the item's first sample in the mix, item not rendered yet",
        withoutSilence(fresh, silences), runs, kUnrenderedGoalMs);
    controller.ReleaseSpeech();
    mixer::close();
    return heard && heardFresh ? 0 : 1;
}
