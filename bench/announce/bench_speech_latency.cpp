// Time from "送り" to the first non-silent sample of the spoken item in the
// mix, for an item of 20 characters, as the mixer's post-mix hook sees it
// (device output latency comes on top).

#include "announce/TapeController.h"
#include "announce/speech/JapaneseSpeechEngine.h"
#include "core/options/OptionsModel.h"
#include "core/text/Cp932.h"
#include "sound/Mixer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 40;
constexpr int kSpacingMs = 300;
constexpr int kAudible = 256;
// 20 characters.
const char *const kItem = "ご乗車ありがとうございます。次は市役所前";

std::atomic<bool> armed { false };
std::atomic<Clock::rep> heardAt { 0 };

void SDLCALL postMix(void *, Uint8 *stream, int length)
{
    if (!armed.load())
        return;
    const auto *samples = reinterpret_cast<const Sint16 *>(stream);
    for (int i = 0; i < length / int(sizeof(Sint16)); ++i) {
        if (std::abs(int(samples[i])) > kAudible) {
            heardAt.store(Clock::now().time_since_epoch().count());
            armed.store(false);
            return;
        }
    }
}

// A control panel that only holds the options; the items are not linked.
struct BenchHost : TapeHost {
    OptionsModel model;
    void setTapeGroupEnabled(bool) override { }
    void setTapeButtonsEnabled(bool) override { }
    void setTapeCaption(const QString &) override { }
    void setTapeToolTip(const QString &) override { }
    void Command2_Click(int, Done done) override { done(); }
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
    JapaneseSpeechEngine::Resources resources = JapaneseSpeechEngine::defaultResources();
    resources.voiceFile = dir.filePath("voice.ini");
    TapeController controller(host, std::make_unique<JapaneseSpeechEngine>(resources), [](auto &&...) {});
    controller.InitSpeech();
    if (!controller.SpeechEnabled()) {
        std::fprintf(stderr, "bench_speech_latency: speech engine unavailable\n");
        return 1;
    }
    controller.LoadTapeData(dir.path() + "/", "1");
    Mix_SetPostMix(postMix, nullptr);

    std::vector<double> latencies;
    Clock::time_point startedAt;
    int run = 0;
    QTimer step;
    step.setInterval(kSpacingMs);
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (run > 0) {
            const Clock::rep heard = heardAt.exchange(0);
            if (heard != 0) {
                const auto elapsed = Clock::time_point(Clock::duration(heard)) - startedAt;
                latencies.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
            }
            controller.cmdTapeStop_Click();
        }
        if (run == kRuns) {
            app.quit();
            return;
        }
        ++run;
        heardAt.store(0);
        armed.store(true);
        startedAt = Clock::now();
        controller.cmdTapeNext_Click();
    });
    step.start();
    app.exec();

    Mix_SetPostMix(nullptr, nullptr);
    controller.ReleaseSpeech();
    const QString driver = mixer::driverName();
    mixer::close();
    if (latencies.empty()) {
        std::fprintf(stderr, "bench_speech_latency: the speech never reached the mix\n");
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) { return latencies[std::size_t(q * double(latencies.size() - 1))]; };
    std::printf("speech latency, \"送り\" to first non-silent sample in the mix, 20-character item "
                "(driver %s, %zu of %d runs):\n",
        qPrintable(driver), latencies.size(), kRuns);
    std::printf("  min %.1f ms  median %.1f ms  p90 %.1f ms  max %.1f ms  (goal <= 150 ms)\n",
        latencies.front(), at(0.5), at(0.9), latencies.back());
    return 0;
}
