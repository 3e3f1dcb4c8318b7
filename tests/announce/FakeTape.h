#pragma once

#include "announce/TapeController.h"
#include "announce/TapeHost.h"
#include "announce/speech/ReadingDictionary.h"
#include "announce/speech/SpeechEngine.h"
#include "core/options/OptionsModel.h"

#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <QVector>
#include <atomic>
#include <functional>

// A control panel that records what the tape module told it.
struct FakeHost : TapeHost {
    bool groupEnabled = false;
    bool buttonsEnabled = false;
    QString caption = QStringLiteral("(unset)");
    QString toolTip = QStringLiteral("(unset)");
    QVector<int> steps; // the data steps asked for, in order: 0 back, 1 forward
    OptionsModel optionsModel;
    QWidget *owner = nullptr; // a test that needs the dialog's owner sets a real one

    void setTapeGroupEnabled(bool enabled) override { groupEnabled = enabled; }
    void setTapeButtonsEnabled(bool enabled) override { buttonsEnabled = enabled; }
    void setTapeCaption(const QString &text) override { caption = text; }
    void setTapeToolTip(const QString &text) override { toolTip = text; }
    void stepData(DataStep direction, Continuation done) override
    {
        steps.append(int(direction));
        done();
    }
    const OptionsModel &options() const override { return optionsModel; }
    QWidget *dialogOwner() override { return owner; }
};

// What the engine was asked to do, shared with the test after the
// controller has taken the engine over.
struct EngineLog {
    bool available = true;
    int stateAfterSpeak = SpeechEngine::kStateSpeaking;
    QStringList spoken;
    QStringList events; // "stop", "speak:<text>", "dialog:<title>", "release"
    QWidget *dialogOwner = nullptr;
    ReadingDictionary userReadings; // the list last handed over
    int userReadingsGiven = 0;
    QList<int> readingsGivenAtSpeak; // userReadingsGiven at each speak
    // An engine that has its reading list read aside (readingLoader), on a
    // thread that waits at `gate` when there is one.
    bool readsAside = false;
    QSemaphore *gate = nullptr;
    std::atomic<bool> readOnCallerThread { false };
};

class FakeEngine : public SpeechEngine {
public:
    explicit FakeEngine(EngineLog &log)
        : log_(log)
    {
    }
    bool create() override { return log_.available; }
    void release() override { log_.events << QStringLiteral("release"); }
    QString speak(const QString &text) override
    {
        log_.readingsGivenAtSpeak << log_.userReadingsGiven;
        log_.spoken << text;
        log_.events << QStringLiteral("speak:") + text;
        return QStringLiteral("reading of ") + text;
    }
    void stop() override { log_.events << QStringLiteral("stop"); }
    int state() const override { return log_.stateAfterSpeak; }
    void showSettingsDialog(QWidget *owner, const QString &title) override
    {
        log_.dialogOwner = owner;
        log_.events << QStringLiteral("dialog:") + title;
    }
    void setUserReadings(const ReadingDictionary &readings) override
    {
        log_.userReadings = readings;
        ++log_.userReadingsGiven;
    }
    ReadingLoader readingLoader() const override
    {
        if (!log_.readsAside)
            return {};
        EngineLog *log = &log_;
        const QThread *caller = QThread::currentThread();
        return [log, caller](const QString &folder) {
            if (QThread::currentThread() == caller)
                log->readOnCallerThread = true;
            if (log->gate)
                log->gate->acquire();
            LoadedReadings loaded;
            auto readings
                = std::make_shared<ReadingDictionary>(ReadingDictionary::load(folder, &loaded.problems));
            loaded.count = readings->size();
            loaded.readings = std::move(readings);
            return loaded;
        };
    }
    int loadUserReadings(const QString &folder, QStringList *problems) override
    {
        const ReadingDictionary readings = ReadingDictionary::load(folder, problems);
        setUserReadings(readings);
        return readings.size();
    }

private:
    EngineLog &log_;
};

// The sound player: records calls and, for a synchronous sound, holds the
// continuation until the test lets the sound end.
struct SoundLog {
    struct Call {
        QString file;
        QString alias;
        bool wait;
        int waitMs;
    };
    QVector<Call> calls;
    QVector<std::function<void()>> waiting;
    // Something of the tape happens only once this has run.
    void endSounds()
    {
        auto pending = waiting;
        waiting.clear();
        for (auto &then : pending)
            then();
    }
    TapeController::PlaySound player()
    {
        return [this](const QString &file, const QString &alias, bool wait, int waitMs, Continuation then) {
            calls.append({ file, alias, wait, waitMs });
            if (wait)
                waiting.append(then);
            else if (then)
                then();
        };
    }
};
