#pragma once

#include "app/CommandLine.h"
#include "core/options/OptionsModel.h"
#include "core/settings/SettingsLocation.h"
#include "core/value/Continuation.h"

#include <QJsonObject>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

class Form1;
class PanelApplier;
class SoundSpeechLoader;
class SoundTrack;
class ScreenRecorder;
class QAction;
class PressDriver;
class frmCtl;
class frmOption;
class Extensions;
class TapeController;
class WindowsSettingsTarget;

// The running simulator: the panel window, the control panel and the hidden
// options dialog, built in the order of the device's start-up, and the
// shutdown that the control panel's close request confirms.
class Program : public QObject {
    Q_OBJECT
public:
    // `withExtensions` false leaves out everything this program adds to the
    // device (a test compares the two).
    Program(const CommandLine &commandLine, const QString &executablePath, bool withExtensions = true);
    ~Program() override;

    // Start-up; `show` puts the two windows on the screen.
    void start(bool show);

    Form1 &panel() { return *panel_; }
    frmCtl &controlPanel() { return *ctl_; }
    // The options dialog, made when it is first needed: the options model
    // holds every value, so nothing waits for the dialog at start-up.
    frmOption &optionDialog();
    OptionsModel &options() { return model_; }
    // The sound and speech libraries, loaded when main() says or on first use.
    SoundSpeechLoader &audio() { return *audio_; }
    // What this program adds to the device; nullptr when left out.
    Extensions *extensions() { return extensions_.get(); }
    // The sound track of a recording (--record); nullptr otherwise.
    SoundTrack *soundTrack() { return soundTrack_.get(); }
    // Where the program's own libraries are looked for (ProgramLayout).
    const QStringList &libraryFolders() const { return libraryFolders_; }

    // Clears the stop name and releases the sound channels and the speech
    // engine, as the shutdown does before it saves.
    void releaseOutputs();

    // Opens a fare file as "michikaze FILE.hy3" does at start (its folder
    // the fare folder of the run, its route set by the operator's keys), and
    // brings the control panel to the front; an empty path only does the
    // latter. For a second start that hands its file to this simulator.
    void openFareFile(const QString &path);

    // Writes the settings file as the shutdown does (the extension settings
    // beside it too); false when it failed.
    bool saveSettings(const QString &path);

    // Extension settings for this run only (--ext KEY=VALUE each); the
    // first wrong one is returned.
    Result<void> setExtensionsForRun(const QStringList &settings);

    // Starts recording the panel window (録画開始) or stops and writes the
    // file, as the context menu does; the file goes to recordingFolder().
    void toggleRecording();
    bool isRecording() const { return recorder_ != nullptr; }
    // Where the next recording from the context menu goes (a new file in the
    // user's Videos folder, else home); the recording in progress keeps its.
    QString recordingFolder() const;
    // The file the last recording wrote; empty until one has.
    QString lastRecording() const { return lastRecording_; }

    // The headless state: one JSON object of everything a script can check.
    QJsonObject state() const;
    // `text` spoken as an announcement is, as a 16-bit mono WAV file at
    // `path`; why not, empty when it was written.
    QString say(const QString &text, const QString &path) const;
    // Runs `then` once the readings of the items spoken are all known (the
    // engine may still be rendering the last), or after the engine's time
    // limit at the most.
    void afterReadings(Continuation then);
    // The options dialog if it has been made.
    frmOption *existingOptionDialog() const { return options_.get(); }

private:
    void placeWindows();
    void useDemoSounds(const QString &dataFolder);
    void useFoldersForRun(const CommandLine &cl);
    bool saveIni(const SettingsLocation &location);
    void recordingDone(const QString &path, const QString &failure);
    void shutdown();
    QJsonObject previewState() const;

    CommandLine commandLine_;
    QString executablePath_;
    QString modelName_;
    SettingsLocation settingsLocation_;
    OptionsModel model_;
    std::unique_ptr<SoundSpeechLoader> audio_;
    std::unique_ptr<Form1> panel_;
    // Before the windows that hold it, so that it outlives them.
    std::unique_ptr<PanelApplier> applier_;
    std::unique_ptr<frmOption> options_;
    std::unique_ptr<frmCtl> ctl_;
    std::unique_ptr<TapeController> tape_;
    std::unique_ptr<WindowsSettingsTarget> settingsTarget_;
    std::unique_ptr<Extensions> extensions_;
    std::unique_ptr<SoundTrack> soundTrack_; // while recording
    QStringList libraryFolders_;
    // A data folder used for this run only, and the one the settings keep.
    struct RunFolder {
        QString OptionsModel::*folder;
        QString forRun;
        QString saved;
    };
    std::vector<RunFolder> runFolders_;
    QString dataFolder_; // the demo data and sample plug-ins
    // A recording from the context menu: the sound track it notes, the frames
    // it takes, the action that starts and stops it and the mark it shows.
    std::unique_ptr<SoundTrack> liveTrack_;
    std::unique_ptr<ScreenRecorder> recorder_;
    QAction *recordAction_ = nullptr;
    QString recordingPath_;
    QString lastRecording_;
    QWidget *recordMark_ = nullptr;
    bool exitWhenWritten_ = false; // quit while recording: ends once the file is done
    // The route setting of a fare file handed over, and the next one waiting.
    std::unique_ptr<PressDriver> opening_;
    QString pendingOpen_;
};
