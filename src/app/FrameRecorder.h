#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>

class Form1;
class PressDriver;
class SoundTrack;
class VideoFile;

// Records a run of presses as a video of the panel window, or as a
// sequence of its pictures.
// The program clock is virtual: each frame moves it on by one frame's time
// and fires whatever falls due, so the pictures are the same on every run
// and come as fast as the machine draws them. The sound track goes into the
// video, or beside the pictures as one WAV file. Pictures are encoded and
// written by a pool of threads, a few frames behind the drawing; when the
// pool falls behind, the next frame is drawn once one is written.
class FrameRecorder : public QObject {
    Q_OBJECT
public:
    // `lengthMs` < 0 records until the last press is done.
    // `out` is a video file (OUT.mp4, written by the video library found in
    // `libraryFolders`) or a picture file pattern (frame%05d.png).
    FrameRecorder(Form1 &panel, PressDriver &driver, SoundTrack &sound, QString out, int fps, int lengthMs,
        QStringList libraryFolders);
    ~FrameRecorder() override;

    // Where the sound track of `pattern` goes: its name without the frame
    // number, as .wav ("frame%05d.png" → "frame.wav", "%05d.png" → "sound.wav").
    static QString wavePath(const QString &pattern);

    // Presses and records; `finished` gets the exit status (1 when a picture
    // could not be written, with why on standard error).
    void run(std::function<void(int)> finished);

    // The time of `frame`, in ms of the program clock.
    static qint64 frameTimeMs(int frame, int fps);

private:
    void step();
    void report(bool last);
    void finish(int status);
    bool writeFrame();
    void queueFrame(const QImage &frame);
    void frameWritten(const QString &failure);
    void close(int status);
    bool fail(const QString &why);
    void removeFrames();

    Form1 &panel_;
    PressDriver &driver_;
    SoundTrack &sound_;
    QString pattern_;
    int fps_;
    int totalFrames_; // -1 while unknown
    int frame_ = 0;
    bool pressesDone_ = false;
    QElapsedTimer elapsed_;
    qint64 reportedMs_ = -1;
    std::function<void(int)> finished_;
    QStringList libraryFolders_;
    std::unique_ptr<VideoFile> video_;
    QThreadPool writers_;
    int writing_ = 0; // frames given to the pool and not yet written
    int maxWriting_ = 1;
    bool waitingForWriters_ = false; // the next step waits for a frame to be written
    bool closing_ = false; // no more frames: the end waits for those being written
    int closingStatus_ = 0;
    QString writeFailure_; // the first frame that could not be written, and why
};
