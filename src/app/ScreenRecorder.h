#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

class QWidget;
class SoundTrack;
class VideoFile;

// Records the panel window while the program runs: its own drawing (not the
// screen), at a fixed rate on the real clock, encoded on a thread of its own
// as it comes so that the windows go on answering; the sound track is mixed
// and added when the recording stops.
class ScreenRecorder : public QObject {
    Q_OBJECT
public:
    ScreenRecorder(QWidget &panel, SoundTrack &sound, int fps);
    ~ScreenRecorder() override;

    // Opens `path` with the video library found in `libraryFolders` and takes
    // the first frame; empty, or why it cannot.
    QString start(const QString &path, const QStringList &libraryFolders);
    // Takes no more frames, adds the sound track and finishes the file on the
    // encoding thread; `done` gets, on this thread, empty or why it failed.
    void stop(std::function<void(const QString &failure)> done);

    int framesTaken() const { return frames_; }
    // A name for a new recording in `folder`, after the time it starts.
    static QString defaultPath(const QString &folder);

private:
    void take();
    void encode(const QImage &frame);

    QWidget &panel_;
    SoundTrack &sound_;
    int fps_;
    QSize size_;
    QTimer tick_;
    QElapsedTimer elapsed_;
    int frames_ = 0;
    QString failure_; // the first frame the encoder refused; written on the encoding thread
    std::unique_ptr<VideoFile> video_;
    QThread thread_;
    QObject *worker_ = nullptr; // lives on thread_
};
