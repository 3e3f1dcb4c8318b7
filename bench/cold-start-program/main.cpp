// One cold start of the simulator with its windows, as main() starts it: the
// sound and speech libraries loads after both windows are painted. Then, DELAY
// ms after that paint, either a keypad key with a key sound is pressed
// ("sound"), or a route is set and "送り" pressed for a 20-character item
// ("speech"). Prints, on one line, the latency from the press to the first
// audible sample in the mix and when the library was ready after the paint,
// both in ms:
//
//   bench_cold_start sound|speech DELAY_MS   →   "latency 21.4 ready 48.0"
#include "app/FirstPaint.h"
#include "app/Program.h"
#include "audio/SoundSpeechLoader.h"
#include "common/Beep.h"
#include "core/options/OptionsModel.h"
#include "core/text/Cp932.h"
#include "operation/frmCtl.h"
#include "panel/Form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAudible = 64;
constexpr int kGiveUpMs = 8000;
const char *const kItem = "ご乗車ありがとうございます。次は市役所前";

std::atomic<bool> armed { false };
std::atomic<Clock::rep> heardAt { 0 };

// The mixer's post-mix hook, set through the library: this program links no
// audio library, as michikaze links none.
void postMix(void *, std::uint8_t *stream, int length)
{
    if (!armed.load())
        return;
    const auto *samples = reinterpret_cast<const std::int16_t *>(stream);
    for (int i = 0; i < length / 2; ++i) {
        if (std::abs(int(samples[i])) > kAudible) {
            heardAt.store(Clock::now().time_since_epoch().count());
            armed.store(false);
            return;
        }
    }
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

[[noreturn]] void fail(const char *why)
{
    std::fprintf(stderr, "bench_cold_start: %s\n", why);
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const int delayMs = argc > 2 ? std::atoi(argv[2]) : -1;
    if ((mode != "sound" && mode != "speech") || delayMs < 0) {
        std::fprintf(stderr, "usage: bench_cold_start sound|speech DELAY_MS\n");
        return 2;
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QFile fares(QStringLiteral(MICHIKAZE_SAMPLES_DIR "/12.hy3"));
    if (!beep::write(dir.filePath("beep.wav")) || !fares.copy(dir.filePath("12.hy3"))
        || !writeFile(
            dir.filePath("12tp.csv"), "\"" + cp932::encode(QString::fromUtf8(kItem)) + "\",0,0\r\n"))
        fail("cannot write the test files");

    CommandLine cl;
    cl.settingsFile = dir.filePath("none.in4");
    cl.fareDir = cl.tapeDir = dir.path();
    cl.fareDirGiven = cl.tapeDirGiven = true;
    Program program(cl, QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"));
    SoundSpeechLoader &audio = program.audio();
    audio.setOpensDevice(true);
    program.start(true);
    if (mode == "sound")
        program.options().soundFiles[1] = dir.filePath("beep.wav"); // the keypad's key sound
    frmCtl &ctl = program.controlPanel();
    const auto click = [&ctl](const char *name) {
        if (auto *button = ctl.findChild<QAbstractButton *>(QString::fromLatin1(name)))
            button->click();
    };

    Clock::time_point paintedAt, readyAt, pressedAt;
    audio.whenLoaded([&](SoundLibrary *library) {
        readyAt = Clock::now();
        if (!library)
            fail("no sound and speech libraries");
        library->observeMix(postMix, nullptr);
    });
    const auto press = [&]() {
        heardAt.store(0);
        armed.store(true);
        pressedAt = Clock::now();
        click(mode == "sound" ? "CommandButton1(1)" : "cmdTapeNext");
    };
    const auto report = [&]() {
        const Clock::rep heard = heardAt.load();
        if (heard == 0)
            fail("the press never reached the mix");
        std::printf("latency %.1f ready %.1f\n",
            msBetween(pressedAt, Clock::time_point(Clock::duration(heard))), msBetween(paintedAt, readyAt));
        std::fflush(nullptr);
        std::_Exit(0);
    };
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (heardAt.load() != 0)
            report();
    });
    QTimer::singleShot(kGiveUpMs, [&]() { report(); });

    new FirstPaint(
        { &program.panel(), &ctl },
        [&]() {
            paintedAt = Clock::now();
            audio.load();
            QTimer::singleShot(delayMs, [&]() {
                if (mode == "sound") {
                    press();
                    poll.start();
                    return;
                }
                // Route 12, then "送り" once the lamp test is over.
                for (const char *key : { "CommandButton1(10)", "CommandButton1(1)", "CommandButton1(2)",
                         "CommandButton1(11)", "CommandButton1(1)", "Command1(1)" })
                    click(key);
                auto *wait = new QTimer(&app);
                QObject::connect(wait, &QTimer::timeout, [&, wait]() {
                    auto *next = ctl.findChild<QAbstractButton *>(QStringLiteral("cmdTapeNext"));
                    if (ctl.actions().busy() || !next || !next->isEnabled())
                        return;
                    wait->stop();
                    press();
                    poll.start();
                });
                wait->start(5);
            });
        },
        &app);
    return app.exec();
}
