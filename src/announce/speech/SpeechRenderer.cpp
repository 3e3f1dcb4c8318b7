/*
 * Turns a text into sound by running the engine as a child process in a temporary folder, on the
 * caller's thread or on a queue's own. render() looks in the cache first, then has runOnce() do
 * one run, or a second with kanji respelled, and keeps a good outcome. The queue's thread takes a
 * job under mutex_ but renders it with the lock released, so replace() need not wait for the
 * engine. cancel_ reaches down to the poll loop in runOnce(), which is how shutDown() ends a run
 * early.
 */
#include "announce/speech/SpeechRenderer.h"

#include "announce/speech/OpenJTalk.h"
#include "announce/speech/ReadingText.h"
#include "announce/speech/SpeechCache.h"
#include "announce/speech/SpeechText.h"
#include "core/files/SafeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace speechrender {
namespace {

constexpr int kStartMs = 5000;
constexpr int kPollMs = 20;
constexpr qint64 kMaxErrorBytes = 64 * 1024;
const QString kPrefix = QStringLiteral("音声合成: ");

// A run that is not ok has either nothingToSay or a problem; analysis can be filled in both cases,
// as the trace is read before the exit code is judged.
struct Run {
    bool ok = false;
    bool nothingToSay = false;
    SpeechAudio audio;
    openjtalk::Analysis analysis;
    QString problem;
};

// Picks the first line starting with "Error", else the last one: of the lines "note", "Error: a"
// and "b" it gives "Error: a".
QString firstLine(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes).trimmed();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("Error")))
            return line.trimmed();
    }
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

Run runOnce(const RenderJob &job, const QString &text, const QDir &dir, const std::atomic<bool> *cancel)
{
    Run run;
    const QString textIn = dir.filePath(QStringLiteral("text.txt"));
    const QString waveOut = dir.filePath(QStringLiteral("speech.wav"));
    const QString traceOut = dir.filePath(QStringLiteral("trace.txt"));
    const QString errors = dir.filePath(QStringLiteral("errors.txt"));
    // A second run uses the same folder: a sound or trace left by the first could pass for its
    // own.
    for (const QString &old : { waveOut, traceOut, errors })
        QFile::remove(old);
    if (!safefile::writeFile(textIn, text.toUtf8() + '\n').ok()) {
        run.problem = QStringLiteral("作業ファイルを書けません");
        return run;
    }
    QProcess child;
    child.setProgram(job.program);
    child.setArguments(
        openjtalk::arguments(job.dictionary, job.voiceFile, job.voice, waveOut, traceOut, textIn));
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(errors);
    // A child gone wild is stopped by the system once its files outgrow the
    // largest sound, before it can fill the disk.
    // It also ends with the thread that started it, so that a simulator
    // killed outright leaves no engine running on.
    child.setChildProcessModifier([]() {
        // This runs in the child between fork and exec, where only plain system calls are fit to
        // be made.
        const rlimit limit { rlim_t(openjtalk::kMaxWaveBytes), rlim_t(openjtalk::kMaxWaveBytes) };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    child.start();
    if (!child.waitForStarted(kStartMs)) {
        run.problem = QStringLiteral("%1 を起動できません").arg(job.program);
        return run;
    }
    QElapsedTimer clock;
    clock.start();
    while (!child.waitForFinished(kPollMs)) {
        const bool cancelled = cancel && cancel->load();
        // A cancel wins over the limit when both hold. The limit is told in seconds with at most
        // three digits: 10000 gives 10, 2500 gives 2.5.
        if (cancelled || clock.elapsed() > job.timeLimitMs) {
            child.kill();
            child.waitForFinished(kStartMs);
            run.problem = cancelled ? QStringLiteral("中止しました")
                                    : QStringLiteral("%1 秒たっても終わらないため止めました")
                                          .arg(QString::number(job.timeLimitMs / 1000.0, 'g', 3));
            return run;
        }
    }
    // A child ended by a signal, such as the one the file size limit raises, has no valid exit
    // code, so this is tested before the code is read.
    if (child.exitStatus() == QProcess::CrashExit) {
        run.problem = QStringLiteral("%1 が異常終了しました").arg(QFileInfo(job.program).fileName());
        return run;
    }
    // Read even when the run failed, since render() looks for unread kanji in a text with nothing
    // to say too. A trace that cannot be read just leaves the analysis empty.
    const safefile::ReadResult trace = safefile::readFile(traceOut, openjtalk::kMaxTraceBytes);
    if (trace.ok())
        run.analysis = openjtalk::analyse(trace.bytes);
    if (child.exitCode() != 0) {
        const safefile::ReadResult err = safefile::readFile(errors, kMaxErrorBytes);
        const QString said = err.ok() ? firstLine(err.bytes) : QString();
        // The engine's answer to a text without a single sound in it.
        if (said.contains(QLatin1String("cannot be synthesized"))) {
            run.nothingToSay = true;
            return run;
        }
        run.problem = QStringLiteral("%1 が失敗しました（終了コード %2）%3")
                          .arg(QFileInfo(job.program).fileName())
                          .arg(child.exitCode())
                          .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
        return run;
    }
    const safefile::ReadResult wave = safefile::readFile(waveOut, openjtalk::kMaxWaveBytes);
    if (!wave.ok()) {
        run.problem = wave.problem.failure == safefile::Failure::TooLarge
            ? QStringLiteral("音声が大きすぎます")
            : QStringLiteral("音声が書かれませんでした（%1）").arg(wave.problem.description());
        return run;
    }
    QString why;
    if (!openjtalk::readWave(wave.bytes, &run.audio, &why)) {
        run.problem = QStringLiteral("音声が読めません（%1）").arg(why);
        return run;
    }
    run.ok = true;
    return run;
}

} // namespace

RenderResult render(const RenderJob &job, const SpeechCache &cache, const std::atomic<bool> *cancel)
{
    RenderResult result;
    result.key = job.key;
    if (job.onlyIfMissing && cache.contains(job.key)) {
        result.ok = true;
        result.fromCache = true;
        return result;
    }
    if (cache.read(job.key, &result.audio, &result.reading)) {
        result.ok = true;
        result.fromCache = true;
        return result;
    }
    if (job.engineText.trimmed().isEmpty())
        return result;
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/michikaze-speech-XXXXXX"));
    if (!dir.isValid()) {
        result.problem = kPrefix + QStringLiteral("作業フォルダを作れません");
        return result;
    }
    Run run = runOnce(job, job.engineText, QDir(dir.path()), cancel);
    // Kanji the dictionary does not know are read by their Unihan reading.
    // When they left nothing to say the engine tells no analysis: then all
    // kanji are read so.
    QList<char32_t> unread = run.analysis.unread;
    if (run.nothingToSay && unread.isEmpty()) {
        for (const uint c : job.engineText.toUcs4()) {
            if (readingtext::isKanji(c))
                unread << char32_t(c);
        }
    }
    if ((run.ok || run.nothingToSay) && !unread.isEmpty()) {
        const QString again = speechtext::withUnihanReadings(job.engineText, unread);
        // Kanji without a Unihan reading stay as they are; if nothing changed, a second run would
        // only repeat the first.
        if (again != job.engineText) {
            Run second = runOnce(job, again, QDir(dir.path()), cancel);
            // When the second run fails, the outcome of the first stands.
            if (second.ok || second.nothingToSay)
                run = std::move(second);
        }
    }
    if (!run.ok) {
        result.reading = run.analysis.reading;
        if (!run.nothingToSay)
            result.problem = kPrefix + run.problem;
        return result;
    }
    result.ok = true;
    result.audio = std::move(run.audio);
    result.reading = run.analysis.reading;
    cache.write(job.key, result.audio, result.reading);
    return result;
}

} // namespace speechrender

// run() starts at once on the new thread, so thread_ is declared last in the class and finds the
// other members ready. The cache is held by reference and must outlive the queue.
RenderQueue::RenderQueue(const SpeechCache &cache, Done done)
    : cache_(cache)
    , done_(std::move(done))
    , thread_([this]() { run(); })
{
}

RenderQueue::~RenderQueue()
{
    shutDown();
}

void RenderQueue::replace(const QList<RenderJob> &jobs)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        jobs_.clear();
        for (const RenderJob &job : jobs) {
            if (job.onlyIfMissing && (job.key == running_ || failed_.contains(job.key)))
                continue;
            jobs_.push_back(job);
        }
    }
    wake_.notify_one();
}

// A second call finds the thread already joined and returns, so the destructor may follow an
// explicit call. Not to be called from done_, which runs on the very thread joined here.
void RenderQueue::shutDown()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable())
            return;
        ending_ = true;
        jobs_.clear();
    }
    cancel_ = true;
    wake_.notify_one();
    thread_.join();
}

void RenderQueue::run()
{
    for (;;) {
        RenderJob job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this]() { return ending_ || !jobs_.empty(); });
            if (ending_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, so replace() finds the job either waiting or
            // running, not lost between the two.
            running_ = job.key;
        }
        const RenderResult result = speechrender::render(job, cache_, &cancel_);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            running_.clear();
            // A text with nothing to say, a blank one included, sets no problem and so is not
            // noted as failed.
            if (!result.problem.isEmpty())
                failed_.insert(job.key);
        }
        // Called without the lock, so done_ may call replace(). The join in shutDown() waits for a
        // call already begun, so none comes after it.
        if (!cancel_)
            done_(result);
    }
}
