#pragma once

#include "audio/SoundLibrary.h"
#include "audio/SpeechLibrary.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <thread>

// Finds and loads the sound library and then the speech library on a thread
// of its own, so that the windows never wait for them, and stands in for
// them until they are there: what is asked of them meanwhile is kept and
// done, in order, as soon as both are ready. Without the sound library (not
// installed, or SDL missing) everything goes on silently; without the
// speech library, or without the sound library that
// would play it, there is no speech. Lives on the user-interface thread;
// every answer comes there.
class SoundSpeechLoader : public QObject {
    Q_OBJECT
public:
    // The sound library, nullptr when there is none.
    using Ready = std::function<void(SoundLibrary *library)>;

    // Looks for the library file in `folders`, in order (a program's are
    // those of its ProgramLayout).
    explicit SoundSpeechLoader(QStringList folders, QObject *parent = nullptr);
    ~SoundSpeechLoader() override;

    // Whether the loading thread also opens the audio device. A program with
    // windows does, so that its first sound is quick; a headless run opens
    // it with its first sound, if any.
    void setOpensDevice(bool opens) { opensDevice_ = opens; }
    // The program's data folder, where the speech engine finds its voices.
    void setDataFolder(const QString &folder) { dataFolder_ = folder; }

    // Starts loading, once.
    void load();
    // Runs `ready` once loading is over, at once when it is.
    void whenLoaded(Ready ready);
    // As whenLoaded, and starts loading: a first use does not wait for the
    // windows to be painted.
    void use(Ready ready);
    bool isLoaded() const { return loaded_; }
    SoundLibrary *library() const { return library_; }
    SpeechLibrary *speechLibrary() const { return speech_; }
    // Why a library is missing, empty while loading or when both are there.
    QString failure() const { return failure_; }

    // The sound player's operations. A sound asked for before the library is
    // ready plays once it is; a synchronous one holds `then` until it has
    // ended, an asynchronous one lets `then` go on at once.
    void PlaySoundFile(
        const QString &strFile, const QString &strAlias, bool bWait, int nWait, Continuation then);
    void CloseAllSounds();
    QJsonArray soundCalls() const;
    // A speech engine once the library is there, nullptr without it.
    void speechEngine(std::function<void(std::unique_ptr<SpeechEngine> engine)> ready);

    // What the loading thread found.
    struct Outcome;

private:
    void finish(const Outcome &outcome);

    QStringList folders_;
    bool opensDevice_ = false;
    QString dataFolder_;
    bool started_ = false;
    bool loaded_ = false;
    SoundLibrary *library_ = nullptr;
    SpeechLibrary *speech_ = nullptr;
    QString failure_;
    QList<Ready> waiting_;
    std::thread thread_;
};
