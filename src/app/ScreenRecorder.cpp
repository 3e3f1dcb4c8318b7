/*
 * Grabs the panel widget on a timer and hands each picture to a worker object on a second thread,
 * where the video file is written. start() has to succeed before stop() is called. frames_ counts
 * the pictures queued so far and also sets the length of the sound mix. Once the thread runs,
 * failure_ and video_ are used only by calls queued to the worker, which run one after another, so
 * they need no lock.
 */
#include "app/ScreenRecorder.h"

#include "app/SoundTrack.h"
#include "audio/SoundLibrary.h"
#include "record/VideoFileLoader.h"

#include <QDateTime>
#include <QDir>
#include <QWidget>

ScreenRecorder::ScreenRecorder(QWidget &panel, SoundTrack &sound, int fps)
    : panel_(panel)
    , sound_(sound)
    , fps_(fps)
{
    tick_.setTimerType(Qt::PreciseTimer);
    // Whole milliseconds: 30 fps gives 33, a little fast, and take() drops the ticks that come too
    // early.
    tick_.setInterval(1000 / fps_);
    connect(&tick_, &QTimer::timeout, this, &ScreenRecorder::take);
}

ScreenRecorder::~ScreenRecorder()
{
    // The order matters: no new pictures, then the thread ends, and only then may worker_ and the
    // members its calls use be destroyed.
    tick_.stop();
    thread_.quit();
    thread_.wait();
    delete worker_;
}

QString ScreenRecorder::defaultPath(const QString &folder)
{
    return QDir(folder).filePath(
        QStringLiteral("michikaze-%1.mp4")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

QString ScreenRecorder::start(const QString &path, const QStringList &libraryFolders)
{
    QString why;
    video_ = videofile::load(libraryFolders, &why);
    if (!video_)
        return why;
    size_ = panel_.size();
    why = video_->open(path, size_, fps_, soundlibrary::kMixRate, soundlibrary::kMixChannels);
    if (!why.isEmpty()) {
        video_.reset();
        return why;
    }
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    thread_.start();
    // take() reads this clock; at 0 ms it finds one frame due, so the first picture is taken at
    // once.
    elapsed_.start();
    take();
    tick_.start();
    return {};
}

void ScreenRecorder::take()
{
    // A late tick repeats the picture, so that the video keeps the real time.
    const int due = int(elapsed_.elapsed() * fps_ / 1000) + 1;
    // At 30 fps a tick at 33 ms gives 33 * 30 / 1000 + 1 = 1, already taken; one at 100 ms gives
    // 4, so with 2 taken the picture is queued twice.
    if (due <= frames_)
        return;
    QImage picture = panel_.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A zoom changed meanwhile: the video keeps the size it started with.
    if (picture.size() != size_)
        picture = picture.scaled(size_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (; frames_ < due; ++frames_)
        encode(picture);
}

void ScreenRecorder::encode(const QImage &frame)
{
    QMetaObject::invokeMethod(worker_, [this, frame]() {
        // After one refused frame the rest are skipped, and stop() reports that first reason.
        if (!failure_.isEmpty())
            return;
        failure_ = video_->addFrame(frame);
    });
}

void ScreenRecorder::stop(std::function<void(const QString &)> done)
{
    tick_.stop();
    // The timer is stopped first, so frames_ is final and sound and picture get the same length.
    const QByteArray samples = sound_.mixSamples(frames_, fps_);
    // Queued behind every frame, so the file is finished after the last of them; the result then
    // returns to this object's thread.
    QMetaObject::invokeMethod(worker_, [this, samples, done = std::move(done)]() mutable {
        const QString why = failure_.isEmpty() ? video_->finish(samples) : failure_;
        QMetaObject::invokeMethod(this, [why, done = std::move(done)]() { done(why); });
    });
}
