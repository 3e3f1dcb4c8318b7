#include "app/FrameRecorder.h"

#include "app/CommandLine.h"
#include "app/PngFile.h"
#include "app/PressDriver.h"
#include "app/SoundTrack.h"
#include "audio/SoundLibrary.h"
#include "core/clock/ProgramClock.h"
#include "core/files/SafeFile.h"
#include "panel/Form1.h"
#include "record/VideoFileLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

// zlib's fastest level, 1, as QImage::save maps it: little CPU and a
// fiftieth of the bytes an uncompressed frame takes to write. The sequence is
// a step on the way to a video.
constexpr int kFrameQuality = 89;
// Threads that encode frames, and frames each may have waiting, within the
// memory the frames being written may take (5 MB a frame at zoom 3, 19 MB
// at zoom 6).
constexpr int kMaxWriters = 6;
constexpr int kFramesPerWriter = 2;
constexpr qsizetype kMaxWritingBytes = 96 << 20;

} // namespace

FrameRecorder::FrameRecorder(Form1 &panel, PressDriver &driver, SoundTrack &sound, QString out, int fps,
    int lengthMs, QStringList libraryFolders)
    : panel_(panel)
    , driver_(driver)
    , sound_(sound)
    , pattern_(std::move(out))
    , fps_(fps)
    , totalFrames_(lengthMs < 0 ? -1 : int(std::llround(double(lengthMs) * fps / 1000.0)))
    , libraryFolders_(std::move(libraryFolders))
{
    writers_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, kMaxWriters));
    maxWriting_ = writers_.maxThreadCount() * kFramesPerWriter;
}

// The writers report to this object: they end before it goes.
FrameRecorder::~FrameRecorder()
{
    writers_.clear();
    writers_.waitForDone();
}

// Worked out from frame 0 each time, so rounding errors do not add up: at 30 frames a second the
// frames fall at 0, 33, 67 and 100 ms.
qint64 FrameRecorder::frameTimeMs(int frame, int fps)
{
    return std::llround(double(frame) * 1000.0 / fps);
}

QString FrameRecorder::wavePath(const QString &pattern)
{
    const QFileInfo info(pattern);
    QString base = info.completeBaseName();
    // The number field goes first, so that a separator before it ends the name and is removed
    // next: shot-%03d.png gives shot.wav. With %d.png nothing is left and the name is sound.wav.
    base.remove(QRegularExpression(QStringLiteral("%0?[1-9]?d")));
    base.remove(QRegularExpression(QStringLiteral("[-_. ]+$")));
    const QString name = (base.isEmpty() ? QStringLiteral("sound") : base) + QStringLiteral(".wav");
    return pattern.contains(u'/') ? info.dir().filePath(name) : name;
}

void FrameRecorder::run(std::function<void(int)> finished)
{
    finished_ = std::move(finished);
    elapsed_.start();
    if (isVideoFileName(pattern_)) {
        // Loaded here, on the first recording: the program maps no FFmpeg library before.
        QString why;
        video_ = videofile::load(libraryFolders_, &why);
        if (!video_ && fail(QStringLiteral("cannot record video: %1").arg(why)))
            return;
        why = video_->open(
            pattern_, panel_.renderImage().size(), fps_, soundlibrary::kMixRate, soundlibrary::kMixChannels);
        if (!why.isEmpty() && fail(why))
            return;
    }
    // The callback only sets a flag, which step looks at between frames.
    driver_.run([this]() { pressesDone_ = true; });
    QTimer::singleShot(0, this, &FrameRecorder::step);
}

// One frame a turn of the event loop: what the frame's timers posted
// (repaints, queued continuations) runs before the next.
void FrameRecorder::step()
{
    if (closing_)
        return;
    if (totalFrames_ >= 0 ? frame_ >= totalFrames_ : pressesDone_ && frame_ > 0) {
        close(0);
        return;
    }
    ProgramClock::instance().advanceTo(frameTimeMs(frame_, fps_));
    if (!writeFrame()) {
        finish(1);
        return;
    }
    ++frame_;
    report(false);
    if (writing_ >= maxWriting_)
        waitingForWriters_ = true; // frameWritten() takes the next step
    else
        QTimer::singleShot(0, this, &FrameRecorder::step);
}

bool FrameRecorder::writeFrame()
{
    const QImage frame = panel_.renderImage();
    if (video_) {
        const QString why = video_->addFrame(frame);
        return why.isEmpty() || !fail(why);
    }
    queueFrame(frame);
    return true;
}

void FrameRecorder::queueFrame(const QImage &frame)
{
    maxWriting_ = std::clamp(int(kMaxWritingBytes / std::max<qsizetype>(frame.sizeInBytes(), 1)), 2,
        writers_.maxThreadCount() * kFramesPerWriter);
    ++writing_;
    writers_.start([this, frame, path = frameFileName(pattern_, frame_)]() {
        const QString why = savePng(frame, path, kFrameQuality);
        const QString failure
            = why.isEmpty() ? QString() : QStringLiteral("cannot write %1: %2").arg(path, why);
        QMetaObject::invokeMethod(
            this, [this, failure]() { frameWritten(failure); }, Qt::QueuedConnection);
    });
}

void FrameRecorder::frameWritten(const QString &failure)
{
    --writing_;
    if (!failure.isEmpty() && writeFailure_.isEmpty()) {
        writeFailure_ = failure;
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        if (!closing_) {
            close(1);
            return;
        }
    }
    if (closing_) {
        if (writing_ == 0)
            finish(writeFailure_.isEmpty() ? closingStatus_ : 1);
        return;
    }
    if (std::exchange(waitingForWriters_, false))
        QTimer::singleShot(0, this, &FrameRecorder::step);
}

// No more frames: ends once the pool has written those it has.
void FrameRecorder::close(int status)
{
    if (closing_)
        return;
    closing_ = true;
    closingStatus_ = status;
    waitingForWriters_ = false;
    if (writing_ == 0)
        finish(status);
}

// Tells why on standard error and ends the recording with status 1; true.
bool FrameRecorder::fail(const QString &why)
{
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(pattern_), qPrintable(why));
    finish(1);
    return true;
}

// "frames 120/600, 1.9 s elapsed, 7.6 s left", rewritten in place on a
// terminal a few times a second; elsewhere once, at the end.
void FrameRecorder::report(bool last)
{
    const bool terminal = isatty(STDERR_FILENO) == 1;
    const qint64 now = elapsed_.elapsed();
    if (!last && (!terminal || (reportedMs_ >= 0 && now - reportedMs_ < 200)))
        return;
    reportedMs_ = now;
    const double seconds = double(now) / 1000.0;
    QString line = totalFrames_ >= 0
        ? QStringLiteral("recording: frames %1/%2, %3 s elapsed")
              .arg(frame_)
              .arg(totalFrames_)
              .arg(seconds, 0, 'f', 1)
        : QStringLiteral("recording: frames %1, %2 s elapsed").arg(frame_).arg(seconds, 0, 'f', 1);
    // Average time per frame times the frames left: 1.9 s for 120 of 600 frames gives 1.9 / 120 *
    // 480 = 7.6 s.
    if (totalFrames_ > 0 && frame_ > 0)
        line += QStringLiteral(", %1 s left")
                    .arg(seconds / frame_ * std::max(totalFrames_ - frame_, 0), 0, 'f', 1);
    // On a terminal the carriage return goes back to the start of the line, and the escape clears
    // what a longer earlier line left behind.
    std::fprintf(stderr, terminal ? "\r%s\033[K%s" : "%s%s", qPrintable(line), last ? "\n" : "");
    std::fflush(stderr);
}

void FrameRecorder::finish(int status)
{
    if (status == 0) {
        report(true);
        if (video_) {
            const QString why = video_->finish(sound_.mixSamples(frame_, fps_));
            video_.reset();
            if (!why.isEmpty())
                fail(why);
            else if (finished_)
                std::exchange(finished_, {})(0);
            return;
        }
        const QString wave = wavePath(pattern_);
        const safefile::Problem problem = safefile::writeFile(wave, sound_.mixWave(frame_, fps_));
        if (!problem.ok()) {
            std::fprintf(
                stderr, "cannot write %s: %s\n", qPrintable(wave), qPrintable(problem.description()));
            status = 1;
        }
    }
    if (status != 0 && !video_)
        removeFrames();
    if (finished_)
        std::exchange(finished_, {})(status);
}

// A recording that fails leaves nothing: the frames written so far go.
void FrameRecorder::removeFrames()
{
    if (isVideoFileName(pattern_))
        return;
    for (int n = 0; n < frame_; ++n)
        QFile::remove(frameFileName(pattern_, n));
}
