#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>

class Form1;
class PressDriver;
class SoundTrack;

// Records a run of presses as a sequence of pictures of the panel window.
// The program clock is virtual: each frame moves it on by one frame's time
// and fires whatever falls due, so the pictures are the same on every run
// and come as fast as the machine draws them. The sound track goes beside
// them as one WAV file.
class FrameRecorder : public QObject {
    Q_OBJECT
public:
    // `lengthMs` < 0 records until the last press is done.
    FrameRecorder(
        Form1 &panel, PressDriver &driver, SoundTrack &sound, QString pattern, int fps, int lengthMs);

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
};
