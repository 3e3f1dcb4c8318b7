#pragma once

#include "announce/speech/SpeechAudio.h"
#include "announce/speech/VoiceSettings.h"

#include <QString>
#include <functional>

// espeak-ng with its Japanese voice, rendering kana into samples. The
// library has one global state and is not thread-safe: after `initialize`
// every call must come from one thread at a time, and only one data folder
// can be loaded in a process.
class EspeakSynthesizer {
public:
    ~EspeakSynthesizer();

    // Loads espeak-ng's data (from `dataPath`, or its own default when
    // empty) and the Japanese voice; false when either is missing.
    // `terminate` only ends this object's use of the library.
    bool initialize(const QString &dataPath = QString());
    // True when espeak-ng's data (in `dataPath`, or its own default folder)
    // holds the Japanese voice. Only looks at files: cheap enough for start-up.
    static bool hasJapaneseVoice(const QString &dataPath = QString());
    void terminate();
    bool isInitialized() const { return initialized_; }

    // Synthesises `kana`; stops early and returns what it has when
    // `cancelled` answers true. Leading silence is cut so speech starts at
    // once.
    SpeechAudio synthesize(
        const QString &kana, const VoiceSettings &voice, const std::function<bool()> &cancelled = nullptr);

private:
    bool initialized_ = false;
    int sampleRate_ = 0;
};
