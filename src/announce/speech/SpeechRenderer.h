#pragma once

#include "announce/speech/VoiceSettings.h"
#include "core/audio/SpeechAudio.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SpeechCache;

// One text for the engine, with all it needs to be rendered anywhere.
struct RenderJob {
    QByteArray key; // SpeechCache::key
    QString engineText; // speechtext::forEngine
    QString program;
    QString dictionary;
    QString voiceFile;
    VoiceSettings voice;
    int timeLimitMs = 10000;
    // Rendering ahead: an entry already kept is not read, only found.
    bool onlyIfMissing = false;
};

struct RenderResult {
    QByteArray key;
    bool ok = false;
    SpeechAudio audio;
    QString reading; // what was pronounced (openjtalk::Analysis)
    QString problem; // why not, empty when there was just nothing to say
    bool fromCache = false; // with no samples when the job was onlyIfMissing
};

namespace speechrender {

// Renders `job` here and now: from `cache` when it holds the text, else by
// one run of the engine (two when the dictionary left kanji unread, the
// second with their Unihan readings), kept in `cache` when it worked. A
// child that outlives the time limit or `cancel` is killed; one that writes
// more than the sound limit is stopped by the system.
RenderResult render(
    const RenderJob &job, const SpeechCache &cache, const std::atomic<bool> *cancel = nullptr);

} // namespace speechrender

// A thread of its own that renders jobs one after another, in the order
// last given; `done` runs on that thread after each one.
class RenderQueue {
public:
    using Done = std::function<void(const RenderResult &result)>;

    RenderQueue(const SpeechCache &cache, Done done);
    ~RenderQueue();
    RenderQueue(const RenderQueue &) = delete;
    RenderQueue &operator=(const RenderQueue &) = delete;

    // The jobs still to do become `jobs`; the one running finishes. A job
    // rendering ahead (onlyIfMissing) is left out when the same text is
    // running or failed here before: it is not worth trying again unasked.
    void replace(const QList<RenderJob> &jobs);
    // Ends the thread, killing the child that runs.
    void shutDown();

private:
    void run();

    const SpeechCache &cache_;
    Done done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<RenderJob> jobs_;
    QByteArray running_;
    QSet<QByteArray> failed_;
    bool ending_ = false;
    std::atomic<bool> cancel_ { false };
    std::thread thread_;
};
