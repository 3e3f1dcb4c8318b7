#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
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
// video, or beside the pictures as one WAV file.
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
};
