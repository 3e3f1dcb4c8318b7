#pragma once

#include "audio/SoundSpeech.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <thread>

// Finds and loads the sound and speech library on a thread of its own, so
// that the windows never wait for it, and stands in for it until it is
// there: what is asked of it meanwhile is kept and done, in order, as soon as
// the library is ready. Without the library (not installed, or SDL, espeak-ng
// or MeCab missing) everything goes on silently. Lives on the user-interface
// thread; every answer comes there.
class SoundSpeechLoader : public QObject {
    Q_OBJECT
public:
    // `library`, nullptr when there is none.
    using Ready = std::function<void(SoundSpeech *library)>;

    // Looks for the library file in `folders`, in order (a program's are
    // those of its ProgramLayout).
    explicit SoundSpeechLoader(QStringList folders, QObject *parent = nullptr);
    ~SoundSpeechLoader() override;

    // Whether the loading thread also opens the audio device. A program with
    // windows does, so that its first sound is quick; a headless run opens
    // it with its first sound, if any.
    void setOpensDevice(bool opens) { opensDevice_ = opens; }

    // Starts loading, once.
    void load();
    // Runs `ready` once loading is over, at once when it is.
    void whenLoaded(Ready ready);
    // As whenLoaded, and starts loading: a first use does not wait for the
    // windows to be painted.
    void use(Ready ready);
    bool isLoaded() const { return loaded_; }
    SoundSpeech *library() const { return library_; }
    // Why there is no library, empty while loading or when it is there.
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

private:
    void finish(SoundSpeech *library, const QString &failure, bool present);

    QStringList folders_;
    bool opensDevice_ = false;
    bool started_ = false;
    bool loaded_ = false;
    SoundSpeech *library_ = nullptr;
    QString failure_;
    QList<Ready> waiting_;
    std::thread thread_;
};
