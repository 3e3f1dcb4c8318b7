#pragma once

#include "announce/TapeHost.h"
#include "core/audio/SpeechAudio.h"
#include "core/tape/TapeTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class SpeechEngine;

// The announcement module: the route's tape, its four buttons and the
// speech engine that reads the items. Button handlers take a `done`
// continuation because a synchronous pre-announcement sound makes them end
// later than they return; the host runs them one after another.
class TapeController : public QObject {
    Q_OBJECT
public:
    // Plays a sound; `then` runs when the call is over (for a synchronous
    // sound, after it has ended and `waitMs` more).
    using PlaySound = std::function<void(
        const QString &file, const QString &alias, bool wait, int waitMs, Continuation then)>;
    // Hands over the speech engine once it can be had (nullptr: none), which
    // may be long after the call: the engine lives in a library loaded after
    // start-up.
    using EngineReady = std::function<void(std::unique_ptr<SpeechEngine> engine)>;
    using EngineSource = std::function<void(EngineReady ready)>;

    // Without `engine` there is no speech, without `playSound` no sound.
    explicit TapeController(TapeHost &host, std::unique_ptr<SpeechEngine> engine = nullptr,
        PlaySound playSound = nullptr, QObject *parent = nullptr);
    // The engine comes from `source` when InitSpeech asks for it; until then
    // the group stays as designed, unusable.
    TapeController(TapeHost &host, EngineSource source, PlaySound playSound, QObject *parent = nullptr);
    ~TapeController() override;

    void InitSpeech();
    void ReleaseSpeech();
    bool SpeechEnabled() const { return speechEnabled_; }

    void LoadTapeData(const QString &strFolder, const QString &strRoute);
    const TapeTable &table() const { return table_; }
    int GetTapeCount() const { return table_.GetTapeCount(); }
    int GetTapePos() const { return table_.GetTapePos(); }
    qint16 GetTapeSoundFlag(int nPos) const { return table_.GetTapeSoundFlag(nPos); }
    qint16 GetTapeLinkFlag(int nPos) const { return table_.GetTapeLinkFlag(nPos); }

    void TapeNext(Continuation then);
    void TapeBack(Continuation then);
    void SpeakTapeItem(int nPos);
    // Says `text` in the announcements' voice, as an item is said (it stops
    // what is being said and is noted in `spoken`); nothing without speech.
    void speakText(const QString &text);
    void StopSpeech();
    void ShowSpeechDialog();

    void cmdTapeNext_Click(Continuation done = nullptr);
    void cmdTapeBack_Click(Continuation done = nullptr);
    void cmdTapeStop_Click() { StopSpeech(); }
    void cmdTapeSet_Click() { ShowSpeechDialog(); }

    // Blanking the display disables the group; showing it again enables it
    // exactly when speech is available.
    void setDisplayBlanked(bool blanked);

    // {"count", "pos", "groupEnabled", "buttonsEnabled", "caption",
    //  "readings" (entries of the user's reading list), "readingProblems"}
    QJsonObject tapeState() const;
    // Every text handed to the engine, in order: {"text", "reading"}; the
    // reading of an item not rendered yet when it was asked for is empty
    // until the engine has said it.
    QJsonArray spoken() const { return spoken_; }
    // Whether an item spoken still waits for the engine to tell its reading.
    bool readingsPending() const { return !unheard_.isEmpty(); }
    // Why there is no speech, or the engine's last failure; empty when none.
    QString speechProblem() const { return speechProblem_; }
    // Whether what is spoken from now on is noted with its time (a recording
    // on the real clock; one on a virtual clock always is).
    void setNoteTimes(bool note) { noteTimes_ = note; }
    // `text` as the engine speaks it, synthesised now (a recording's sound
    // track); empty without speech.
    SpeechAudio renderSpeech(const QString &text) const;

private:
    // The pre-announcement sound of a step (empty: none) and its channel.
    QString preSoundFor(int nPos, bool forward) const;
    void announce(const QString &sound, const QString &alias, Continuation then);
    void speak(const QString &text);
    void linkStep(DataStep direction, Continuation done);
    void setGroupEnabled(bool enabled);
    void setButtonsEnabled(bool enabled);
    void setCaption(const QString &caption);
    // InitSpeech's outcome, and what the tape loads and blanking before it
    // would have enabled had speech been there already.
    void engineReady();
    // Hands the reading list of the last tape's folder to the engine and
    // shows its faults, with the tape's own, in the tooltip.
    void loadUserReadings();
    // A reading list read off this thread, once read: taken (shown, handed
    // to the engine) on this one.
    struct ReadingLoad;
    void takeReadings(const std::shared_ptr<ReadingLoad> &load);
    // Before the list is needed (speaking, the state): waits for the one
    // being read, which the lamp test of route setting leaves time for.
    void settleReadings() const;
    // The tape's, the reading list's and the engine's problems, one a line.
    void showToolTip();
    void speechProblem(const QString &problem);
    void heard(const QString &text, const QString &reading);
    // Tells the engine which items come next.
    void renderAhead();

    TapeHost &host_;
    std::unique_ptr<SpeechEngine> engine_;
    EngineSource engineSource_;
    PlaySound playSound_;
    TapeTable table_;
    bool speechEnabled_ = false;
    bool released_ = false;
    // The group's state as the loads and blanking set it when speech is usable.
    bool groupWanted_ = true;
    bool tapeLoaded_ = false;
    bool groupEnabled_ = false;
    bool buttonsEnabled_ = false;
    QString caption_;
    QJsonArray spoken_;
    QList<int> unheard_; // the items of spoken_ whose reading is still to come
    bool noteTimes_ = false;
    std::optional<QString> readingsFolder_; // set by the first tape load
    QString tapeProblem_;
    int readingCount_ = 0;
    QStringList readingProblems_;
    QString speechProblem_; // why there is no speech, or the engine's last failure
    std::shared_ptr<ReadingLoad> readingLoad_; // while one is read
};
