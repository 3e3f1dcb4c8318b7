#pragma once

#include "announce/speech/EspeakSynthesizer.h"
#include "announce/speech/KanaReader.h"
#include "announce/speech/SpeechAudio.h"
#include "announce/speech/SpeechEngine.h"
#include "announce/speech/VoiceSettings.h"
#include "sound/SpeechOutput.h"

#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <atomic>

// The announcements' speech: MeCab reads the text into kana on the calling
// thread (quick, and the reading is wanted at once), espeak-ng synthesises
// it on a worker thread so the window never waits, and the samples play on
// the mixer's speech channel. Everything but the synthesis stays on the
// thread that owns the engine.
class JapaneseSpeechEngine : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    // What the engine needs on disk; the defaults are where Debian puts them.
    struct Resources {
        QStringList dictionaries; // MeCab dictionary folders to try, in order
        QString espeakData; // espeak-ng's data folder, empty for its own
        QString voiceFile; // the voice settings file
    };
    static Resources defaultResources();

    explicit JapaneseSpeechEngine(Resources resources = defaultResources(), QObject *parent = nullptr);
    ~JapaneseSpeechEngine() override;

    // True when MeCab, its IPA dictionary and espeak-ng's Japanese voice are
    // all there; the audio device is not needed.
    bool create() override;
    void release() override;
    QString speak(const QString &text) override;
    void stop() override;
    // kStateFailed after a text with nothing to pronounce or without an
    // engine, else kStateSpeaking.
    int state() const override { return state_; }
    SpeechAudio render(const QString &text) override;
    void showSettingsDialog(QWidget *owner, const QString &title) override;
    void setUserReadings(const ReadingDictionary &readings) override;
    ReadingLoader readingLoader() const override;
    int loadUserReadings(const QString &folder, QStringList *problems) override;

    VoiceSettings voice() const { return voice_; }
    // Takes the voice for the next item and keeps it in the voice file.
    void setVoice(const VoiceSettings &voice);
    // Speaks `text` with `voice` without keeping it (the dialog's "試聴").
    QString speakWith(const QString &text, const VoiceSettings &voice);
    bool isSpeaking() const { return output_.isPlaying(); }
    QString reading(const QString &text) const { return reader_.reading(text); }

signals:
    // The speech of the last speak() is ready and was handed to the mixer;
    // `played` is false without an audio device.
    void audioStarted(const SpeechAudio &audio, bool played);

private:
    void onSynthesized(quint64 ticket, const SpeechAudio &audio);
    void startWorker();
    void stopWorker();

    Resources resources_;
    KanaReader reader_;
    EspeakSynthesizer synth_; // touched only by the worker once created
    SpeechOutput output_;
    VoiceSettings voice_;
    QThread worker_;
    QObject *workerContext_ = nullptr;
    // Numbers each item; a synthesis whose number is no longer current is
    // dropped (or cut short), which is how stop and a new item cancel it.
    std::atomic<quint64> ticket_ { 0 };
    bool created_ = false;
    int state_ = kStateFailed;
};

Q_DECLARE_METATYPE(SpeechAudio)
