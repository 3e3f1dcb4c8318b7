// Resident memory of the speech engine while it announces: each item of a
// tape is rendered (by open_jtalk, a child process whose memory is not the
// simulator's: bench/speech-memory reports it apart) and played as "送り"
// does it, and a sampler
// thread reads the process's file-backed and anonymous resident sizes every
// half millisecond. Prints how far VmHWM rose while the engine opened
// then, for the first item and for the others, how far each rose above its level
// before the item (the peak from VmHWM, set back before each item), and
// where it settled. Run by bench/speech-memory.
//
//   bench_speech_memory TAPE.csv [ITEMS]

#include "announce/speech/OpenJTalkEngine.h"
#include "core/text/Cp932.h"
#include "sound/Mixer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Long enough for an item to be rendered by the engine and started.
constexpr int kItemMs = 2500;

struct Resident {
    long file = 0; // kB
    long anon = 0;
    long peak = 0; // VmHWM
};

// Reads /proc/self/status without allocating, so that the sampler does not
// add to the anonymous memory it measures.
Resident readStatus()
{
    Resident r;
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return r;
    char buffer[4096];
    const ssize_t length = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (length <= 0)
        return r;
    buffer[length] = '\0';
    const auto field = [&](const char *name) {
        const char *at = std::strstr(buffer, name);
        return at ? std::atol(at + std::strlen(name)) : 0L;
    };
    r.file = field("RssFile:");
    r.anon = field("RssAnon:");
    r.peak = field("VmHWM:");
    return r;
}

// Sets VmHWM back to the present resident size.
void resetPeak()
{
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        static_cast<void>(::write(fd, "5", 1));
        ::close(fd);
    }
}

class Sampler {
public:
    Sampler()
        : thread_([this] { run(); })
    {
    }
    ~Sampler()
    {
        done_ = true;
        thread_.join();
    }
    // Starts a new span; returns the level at its start.
    Resident restart()
    {
        resetPeak();
        const Resident now = readStatus();
        maxFile_ = now.file;
        maxAnon_ = now.anon;
        return now;
    }
    Resident highest() const { return { maxFile_.load(), maxAnon_.load(), readStatus().peak }; }

private:
    void run()
    {
        while (!done_) {
            const Resident now = readStatus();
            maxFile_ = std::max(maxFile_.load(), now.file);
            maxAnon_ = std::max(maxAnon_.load(), now.anon);
            ::usleep(500);
        }
    }
    std::atomic<bool> done_ { false };
    std::atomic<long> maxFile_ { 0 };
    std::atomic<long> maxAnon_ { 0 };
    std::thread thread_;
};

QStringList tapeItems(const QString &path)
{
    QFile file(path);
    QStringList items;
    if (!file.open(QIODevice::ReadOnly))
        return items;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const int open = int(line.indexOf('"'));
        const int close = int(line.indexOf('"', open + 1));
        if (open >= 0 && close > open + 1)
            items << cp932::decode(line.mid(open + 1, close - open - 1));
    }
    return items;
}

double mb(long kb)
{
    return double(kb) / 1024.0;
}

double median(std::vector<long> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return mb(values[values.size() / 2]);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_speech_memory TAPE.csv [ITEMS]\n");
        return 2;
    }
    QStringList items = tapeItems(QString::fromLocal8Bit(argv[1]));
    const int count = argc > 2 ? std::atoi(argv[2]) : 22;
    if (items.isEmpty() || count < 2) {
        std::fprintf(stderr, "bench_speech_memory: no items in %s\n", argv[1]);
        return 1;
    }
    while (items.size() < count)
        items += items;
    items = items.mid(0, count);

    // The program opens the audio device long before the first item.
    if (!mixer::open()) {
        std::fprintf(stderr, "bench_speech_memory: no audio device\n");
        return 1;
    }
    QTemporaryDir dir;
    OpenJTalkEngine::Resources resources
        = OpenJTalkEngine::defaultResources(QStringLiteral(MICHIKAZE_SAMPLES_DIR));
    resources.voiceFile = dir.filePath(QStringLiteral("voice.ini"));
    // A cache of its own, empty: every item is rendered by the engine.
    resources.cacheFolder = dir.filePath(QStringLiteral("cache"));
    OpenJTalkEngine engine(resources);
    resetPeak();
    const Resident opening = readStatus();
    if (!engine.create()) {
        std::fprintf(stderr, "bench_speech_memory: speech engine unavailable\n");
        return 1;
    }
    Sampler sampler;
    const Resident created = readStatus();
    const long openingPeak = created.peak - (opening.file + opening.anon);
    std::vector<Resident> before, highest;
    int next = 0;
    int started = 0;
    QObject::connect(&engine, &OpenJTalkEngine::audioStarted, [&] { ++started; });
    QTimer step;
    step.setInterval(kItemMs);
    const auto announce = [&] {
        if (next > 0)
            highest.push_back(sampler.highest());
        if (next == items.size()) {
            step.stop();
            app.quit();
            return;
        }
        before.push_back(sampler.restart());
        engine.speak(items.at(next++));
    };
    QObject::connect(&step, &QTimer::timeout, announce);
    announce();
    step.start();
    app.exec();
    const Resident settled = readStatus();
    engine.release();

    if (started != items.size()) {
        std::fprintf(stderr, "bench_speech_memory: %d of %d items were spoken\n", started, int(items.size()));
        return 1;
    }
    std::vector<long> fileRise, anonRise, peakRise;
    for (size_t i = 1; i < before.size(); ++i) {
        fileRise.push_back(highest[i].file - before[i].file);
        anonRise.push_back(highest[i].anon - before[i].anon);
        peakRise.push_back(highest[i].peak - (before[i].file + before[i].anon));
    }
    long worst = 0;
    for (const Resident &r : highest)
        worst = std::max(worst, r.peak);
    // One figure a line, in MB, for bench/speech-memory to take medians of.
    std::printf("open-rise-peak %.2f\n", mb(openingPeak));
    std::printf("before-file %.2f\nbefore-anon %.2f\n", mb(created.file), mb(created.anon));
    std::printf("first-rise-file %.2f\nfirst-rise-anon %.2f\nfirst-rise-peak %.2f\n",
        mb(highest[0].file - before[0].file), mb(highest[0].anon - before[0].anon),
        mb(highest[0].peak - (before[0].file + before[0].anon)));
    std::printf("later-rise-file %.2f\nlater-rise-anon %.2f\nlater-rise-peak %.2f\n", median(fileRise),
        median(anonRise), median(peakRise));
    std::printf("after-file %.2f\nafter-anon %.2f\nhighest-peak %.2f\n", mb(settled.file), mb(settled.anon),
        mb(worst));
    // The engine's own memory, apart: the largest resident size any of its
    // child processes reached.
    rusage children {};
    ::getrusage(RUSAGE_CHILDREN, &children);
    std::printf("engine-peak %.2f\n", mb(children.ru_maxrss));
    return 0;
}
