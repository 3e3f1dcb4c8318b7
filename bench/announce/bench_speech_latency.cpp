// Time from "送り" to the first non-silent sample of the spoken item in the
// mix, for an item of 20 characters, as the mixer's post-mix hook sees it
// (device output latency comes on top).

#include "announce/TapeController.h"
#include "announce/speech/OpenJTalkEngine.h"
#include "common/MixLatency.h"
#include "core/options/OptionsModel.h"
#include "core/text/Cp932.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRuns = 40;
constexpr int kSpacingMs = 300;
constexpr int kAudible = 256;
constexpr int kGoalMs = 150;
// 20 characters.
const char *const kItem = "ご乗車ありがとうございます。次は市役所前";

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QByteArray tape;
    for (int i = 0; i < kRuns; ++i)
        tape += "\"" + cp932::encode(QString::fromUtf8(kItem)) + "\",0,0\r\n";
    QFile file(dir.filePath("1tp.csv"));
    if (!file.open(QIODevice::WriteOnly) || file.write(tape) != tape.size() || !mixer::open()) {
        std::fprintf(stderr, "bench_speech_latency: no tape file or no audio device\n");
        return 1;
    }
    file.close();

    BenchHost host;
    OpenJTalkEngine::Resources resources
        = OpenJTalkEngine::defaultResources(QStringLiteral(MICHIKAZE_SAMPLES_DIR));
    resources.voiceFile = dir.filePath("voice.ini");
    resources.cacheFolder = dir.filePath("cache");
    TapeController controller(host, std::make_unique<OpenJTalkEngine>(resources), [](auto &&...) {});
    controller.InitSpeech();
    if (!controller.SpeechEnabled()) {
        std::fprintf(stderr, "bench_speech_latency: speech engine unavailable\n");
        return 1;
    }
    controller.LoadTapeData(dir.path() + "/", "1");
    const std::vector<double> latencies = mixlatency::measure(
        kRuns, kSpacingMs, kAudible, [&] { controller.cmdTapeNext_Click(); },
        [&] { controller.cmdTapeStop_Click(); });
    controller.ReleaseSpeech();
    const bool heard = mixlatency::report("bench_speech_latency",
        "speech latency, \"送り\" to first non-silent sample in the mix, "
        "20-character item",
        latencies, kRuns, kGoalMs);
    mixer::close();
    return heard ? 0 : 1;
}
