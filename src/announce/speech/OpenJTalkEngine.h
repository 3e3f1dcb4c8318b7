#pragma once

#include "announce/speech/ReadingDictionary.h"
#include "announce/speech/SpeechCache.h"
#include "announce/speech/SpeechEngine.h"
#include "announce/speech/SpeechRenderer.h"
#include "announce/speech/VoiceSettings.h"
#include "core/audio/SpeechAudio.h"
#include "sound/SpeechOutput.h"

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <memory>

// The announcements' speech: Open JTalk renders each text in a child
// process on a worker thread, the results are kept in the speech cache, and
// the samples play on the mixer's speech channel. The texts of the route
// are rendered ahead, the nearest first, so that an item is usually ready
// when it is asked for; one that is not is rendered at once, beside the
// rendering ahead. Everything but the rendering stays on the thread that
// owns the engine, which never waits for a child.
class OpenJTalkEngine : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    // What the engine needs on disk.
    struct Resources {
        QString program; // open_jtalk, empty when there is none
        QString dictionary; // its dictionary folder
        QString voiceFolder; // the shipped voices: mei/<style>.htsvoice
        QString builtinReadings; // the folder of the built-in readings.csv
        QString voiceFile; // the voice settings file
        QString cacheFolder;
        qint64 cacheLimitBytes = SpeechCache::kDefaultLimitBytes;
        int timeLimitMs = 10000; // for one run of the engine
    };
    // Where the program and Debian keep them; `dataFolder` is the program's
    // (ProgramLayout::dataFolder), holding voice/ and speech/.
    static Resources defaultResources(const QString &dataFolder);

    explicit OpenJTalkEngine(Resources resources, QObject *parent = nullptr);
    ~OpenJTalkEngine() override;

    // True when the engine, its dictionary and the voice are there; the
    // audio device is not needed.
    bool create() override;
    void release() override;
    QString speak(const QString &text) override;
    void stop() override;
    // kStateFailed after a text with nothing to pronounce or without an
    // engine, else kStateSpeaking.
    int state() const override { return state_; }
    SpeechAudio render(const QString &text) override;
    void showSettingsDialog(QWidget *owner, const QString &title) override;
    void setUserReadings(const ReadingDictionary &readings) override { userReadings_ = readings; }
    int loadUserReadings(const QString &folder, QStringList *problems) override;
    ReadingLoader readingLoader() const override;
    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void renderAhead(const QStringList &texts) override;
    QString unavailableReason() const override { return reason_; }

    VoiceSettings voice() const { return voice_; }
    // Takes the voice for the next item and keeps it in the voice file.
    void setVoice(const VoiceSettings &voice);
    // Speaks `text` with `voice` without keeping it (the dialog's "試聴").
    QString speakWith(const QString &text, const VoiceSettings &voice);
    // `text` rendered with `voice` here and now.
    SpeechAudio renderWith(const QString &text, const VoiceSettings &voice, QString *reading = nullptr);
    bool isSpeaking() const { return output_.isPlaying(); }
    // The text as the engine is given it, after the readings.
    QString engineText(const QString &text) const;
    const ReadingDictionary &builtinReadings() const { return builtinReadings_; }
    const SpeechCache &cache() const { return cache_; }
    // The voice file `voice` is spoken with.
    QString voiceFileOf(const VoiceSettings &voice) const { return voice.voiceFile(resources_.voiceFolder); }

signals:
    // The speech of the last speak() is ready and was handed to the mixer;
    // `played` is false without an audio device.
    void audioStarted(const SpeechAudio &audio, bool played);

private:
    RenderJob jobFor(const QString &text, const VoiceSettings &voice);
    QByteArray voiceHash(const QString &voiceFile);
    void onRendered(const RenderResult &result);
    void play(const SpeechAudio &audio);
    void report(const QString &problem);

    Resources resources_;
    SpeechCache cache_;
    VoiceSettings voice_;
    ReadingDictionary userReadings_;
    ReadingDictionary builtinReadings_;
    SpeechOutput output_;
    QHash<QString, QByteArray> voiceHashes_; // by "path size time"
    std::unique_ptr<RenderQueue> urgent_;
    std::unique_ptr<RenderQueue> ahead_;
    // The item asked for and not yet rendered.
    QByteArray pendingKey_;
    // Every text asked for and not yet rendered, cut off since or not: the
    // listener hears what was pronounced for each once it is known.
    QHash<QByteArray, QString> asked_;
    bool created_ = false;
    int state_ = kStateFailed;
    QString reason_;
    Listener listener_;
};

Q_DECLARE_METATYPE(SpeechAudio)
