#pragma once

#include "core/value/Continuation.h"

#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QVector>

class SoundSpeechLoader;
class TapeController;

// The sound track of a recording. Sounds do not go to the device: each is
// noted at the program clock's time, a synchronous one holds what follows
// for its length on that clock, and at the end every sound and every spoken
// announcement is decoded or synthesised and mixed in where it started.
class SoundTrack : public QObject {
    Q_OBJECT
public:
    // `startMs` is the program clock's time of the recording's first frame:
    // a recording made while the program runs starts later than the clock.
    SoundTrack(SoundSpeechLoader &audio, const TapeController &tape, qint64 startMs = 0);

    // The player's operation, as the control panel uses it.
    void PlaySoundFile(const QString &file, const QString &alias, bool wait, int waitMs, Continuation then);
    void CloseAllSounds();
    // Notes a sound the device plays meanwhile, at the clock's time now,
    // without holding anything for it: a recording on the real clock.
    void note(const QString &file, const QString &alias);
    // The sounds played, as the player reports them, each with its "atMs".
    QJsonArray soundCalls() const { return calls_; }

    // The mix for `frames` video frames at `fps`, as a WAV file's bytes
    // (48 kHz, 16-bit, stereo).
    QByteArray mixWave(int frames, int fps);
    // The same mix as interleaved 16-bit samples.
    QByteArray mixSamples(int frames, int fps);

private:
    const QByteArray &samplesOf(const QString &file);
    void cutChannel(const QString &file, const QString &alias);

    // A channel asked to play a file: what it played stops there.
    struct Cut {
        QString channel;
        qint64 atMs;
        int callsBefore; // the sounds noted before it
    };

    SoundSpeechLoader &audio_;
    const TapeController &tape_;
    qint64 startMs_;
    QJsonArray calls_;
    QVector<qint64> closedAtMs_;
    QVector<Cut> cuts_;
    QHash<QString, QByteArray> decoded_;
};
