#pragma once

#include "core/audio/SpeechAudio.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ReadingDictionary;
class QWidget;

// A text-to-speech engine as the tape buttons use it: speak, stop, one state
// value read after speaking, and a voice settings dialog.
class SpeechEngine {
public:
    // The state value after a text the engine could not take.
    static constexpr int kStateFailed = -1;
    static constexpr int kStateSpeaking = 0;

    // What the engine tells later, on the thread that owns it.
    struct Listener {
        // What was pronounced for a text spoken earlier, once it is known.
        std::function<void(const QString &text, const QString &reading)> heard;
        // A text could not be rendered: why (one line, Japanese).
        std::function<void(const QString &problem)> problem;
    };

    virtual ~SpeechEngine() = default;

    // Prepares the engine; false when it cannot work on this machine.
    virtual bool create() = 0;
    virtual void release() = 0;
    // Starts speaking `text`, cutting off anything still spoken, and returns
    // without waiting. The result is the reading (katakana) that is spoken,
    // unread characters marked as [龘]; empty while it is not known yet,
    // in which case the listener hears it later.
    virtual QString speak(const QString &text) = 0;
    virtual void stop() = 0;
    virtual int state() const = 0;
    // `text` as speak() would say it, rendered here and now instead of
    // played (for a recording's sound track and --say); empty when nothing
    // is spoken.
    virtual SpeechAudio render(const QString &) { return {}; }
    virtual void showSettingsDialog(QWidget *owner, const QString &title) = 0;
    // The user's own readings, used from the next item on. An engine that
    // reads no kanji of its own has no use for them.
    virtual void setUserReadings(const ReadingDictionary &) { }
    // Reads the user's reading list of `folder` (ReadingDictionary::load)
    // and takes it; returns its number of entries and adds its faults to
    // `problems`. Here, not in the tape, so that the program itself needs
    // none of the reading code.
    virtual int loadUserReadings(const QString &folder, QStringList *problems) = 0;
    virtual void setListener(Listener) { }
    // The texts likely to be spoken next, the nearest first: an engine that
    // renders ahead starts on them in the background.
    virtual void renderAhead(const QStringList &) { }
    // Why create() failed, for the tape group's tooltip.
    virtual QString unavailableReason() const { return QString(); }

    // The reading list of a folder as read, not yet taken.
    struct LoadedReadings {
        std::shared_ptr<const ReadingDictionary> readings;
        int count = 0;
        QStringList problems;
    };
    using ReadingLoader = std::function<LoadedReadings(const QString &folder)>;
    // Reads what loadUserReadings reads, without taking it, safe to run on
    // any thread: the tape runs it off the user-interface thread and hands
    // the list to setUserReadings. Empty: the list is read by
    // loadUserReadings, on the caller's thread.
    virtual ReadingLoader readingLoader() const { return {}; }
};
