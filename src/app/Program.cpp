#include "app/Program.h"

#include "announce/TapeController.h"
#include "announce/speech/SpeechEngine.h"
#include "app/FareFileArgument.h"
#include "app/PressDriver.h"
#include "app/ScreenRecorder.h"
#include "app/SoundTrack.h"
#include "app/VersionText.h"
#include "app/WindowsSettingsTarget.h"
#include "audio/SoundSpeechLoader.h"
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/clock/ProgramClock.h"
#include "core/extensions/ExtensionSettingsFile.h"
#include "core/fare/DataIo.h"
#include "core/files/ProgramLayout.h"
#include "extensions/Extensions.h"
#include "operation/frmCtl.h"
#include "options/ModelDefaults.h"
#include "options/PanelApplier.h"
#include "options/frmOption.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"
#include "reslib/VersionBox.h"
#include "reslib/WindowPlacement.h"
#include "settings/IniIo.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

Program::Program(const CommandLine &commandLine, const QString &executablePath, bool withExtensions)
    : commandLine_(commandLine)
    , executablePath_(executablePath)
    , modelName_(QFileInfo(executablePath).completeBaseName())
    , settingsLocation_(settingsPath(executablePath, commandLine.settingsFile))
{
    // Without a settings file the data folders are the bundled demo routes,
    // so that a first start can set a route at once.
    const ProgramLayout layout = ProgramLayout::of(QFileInfo(executablePath).absolutePath());
    model_.fareFolder = layout.dataFolder;
    model_.tapeFolder = layout.dataFolder;

    libraryFolders_ = layout.libraryFolders;
    audio_ = std::make_unique<SoundSpeechLoader>(layout.libraryFolders);
    panel_ = std::make_unique<Form1>();
    applier_ = std::make_unique<PanelApplier>(model_, *panel_);
    // A recording takes the sounds for its sound track instead of the device.
    const auto playSound
        = [this](const QString &file, const QString &alias, bool wait, int waitMs, Continuation then) {
              if (soundTrack_) {
                  soundTrack_->PlaySoundFile(file, alias, wait, waitMs, std::move(then));
                  return;
              }
              // A recording on the real clock hears them as they play.
              if (liveTrack_)
                  liveTrack_->note(file, alias);
              audio_->PlaySoundFile(file, alias, wait, waitMs, std::move(then));
          };
    OperationServices services;
    services.PlaySoundFile = playSound;
    services.LoadTapeData
        = [this](const QString &folder, const QString &route) { tape_->LoadTapeData(folder, route); };
    services.SpeechEnabled = [this]() { return tape_->SpeechEnabled(); };
    services.showOptions = [this](Continuation then) { optionDialog().showModal(std::move(then)); };
    services.showVersion = [this]() { Call_dlg110(ctl_.get(), 1, versionText(modelName_)); };
    services.shutdown = [this]() { shutdown(); };
    ctl_ = std::make_unique<frmCtl>(*panel_, model_, DataIo::fareTable(), *applier_, std::move(services));

    tape_ = std::make_unique<TapeController>(
        *ctl_,
        [audio = audio_.get()](TapeController::EngineReady ready) { audio->speechEngine(std::move(ready)); },
        playSound);
    ctl_->attachTape(tape_.get());
    if (!commandLine_.recordPattern.isEmpty())
        soundTrack_ = std::make_unique<SoundTrack>(*audio_, *tape_);
    panel_->setControlPanel(ctl_.get());
    settingsTarget_ = std::make_unique<WindowsSettingsTarget>(model_, *applier_, *ctl_, *panel_);

    if (withExtensions) {
        Extensions::Services extras;
        extras.playSound = [playSound](const QString &file, const QString &alias) {
            playSound(file, alias, false, 0, {});
        };
        extras.bundledChime = layout.dataFolder + QStringLiteral("/stop-request-chime.wav");
        extensions_ = std::make_unique<Extensions>(*panel_, *ctl_, model_, DataIo::fareTable(), extras);
        // Applying the options lays the labels out afresh: the fare views
        // start again from their first page.
        applier_->setAfterApply([this]() { extensions_->optionsApplied(); });

        QMenu *menu = extensions_->contextMenu();
        menu->addSeparator();
        recordAction_ = menu->addAction(QStringLiteral("録画開始"));
        recordAction_->setObjectName(QStringLiteral("record"));
        connect(recordAction_, &QAction::triggered, this, &Program::toggleRecording);
    }
}

Program::~Program()
{
    // A recording still going is left unwritten: its encoder thread ends first.
    recorder_.reset();
    // The extensions watch the windows: they go first.
    extensions_.reset();
}

Result<void> Program::setExtensionsForRun(const QStringList &settings)
{
    if (!extensions_)
        return {};
    for (const QString &setting : settings)
        if (Result<void> set = extensions_->setForRun(setting.section(u'=', 0, 0), setting.section(u'=', 1));
            !set)
            return set;
    return {};
}

frmOption &Program::optionDialog()
{
    if (!options_) {
        options_ = std::make_unique<frmOption>(model_, *applier_);
        options_->setCustomColors(&settingsRecords().customColors);
        options_->setPreviewHost(ctl_.get());
    }
    return *options_;
}

void Program::start(bool show)
{
    panel_->InitDegits();
    SetModelDefaults(model_, *panel_, *applier_);

    // The control panel's own load, then it is shown and raised.
    ctl_->Form_Load(modelName_);
    tape_->InitSpeech();
    if (show) {
        ctl_->show();
        ctl_->raise();
    }
    placeWindows();
    panel_->applyRoundRegion();
    panel_->update();

    LoadIni(*settingsTarget_, settingsLocation_);
    applier_->syncDialog();
    useFoldersForRun(commandLine_);
    if (extensions_) {
        extensions_->load(ext::settingsFilePathFor(settingsLocation_.loadPath),
            ext::settingsFilePathFor(settingsLocation_.savePath));
        if (const Result<void> set = setExtensionsForRun(commandLine_.extensionSettings); !set)
            std::fprintf(stderr, "--ext: %s\n", qPrintable(set.error()));
        extensions_->resume();
    }
    if (show) {
        panel_->drawBackgroundAhead();
        panel_->show();
    }
}

// Data folders given for this run, as if typed in the options dialog.
void Program::useFoldersForRun(const CommandLine &cl)
{
    if (cl.fareDirGiven || cl.tapeDirGiven) {
        if (cl.fareDirGiven)
            model_.fareFolder = cl.fareDir;
        if (cl.tapeDirGiven)
            model_.tapeFolder = cl.tapeDir;
        applier_->syncDialog();
    }
}

void Program::openFareFile(const QString &path)
{
    if (ctl_->isVisible()) {
        ctl_->raise();
        ctl_->activateWindow();
    }
    if (path.isEmpty())
        return;
    if (opening_) {
        // One route setting at a time: the latest file waits for the one under way.
        pendingOpen_ = path;
        return;
    }
    CommandLine cl;
    cl.fareFile = path;
    if (!applyFareFile(cl))
        return;
    auto driver = std::make_unique<PressDriver>(*ctl_, [this]() -> frmOption & { return optionDialog(); });
    if (!driver->prepare(cl.presses))
        return;
    useFoldersForRun(cl);
    opening_ = std::move(driver);
    opening_->run([this] {
        // Not from inside the driver's own call.
        QTimer::singleShot(0, this, [this] {
            opening_.reset();
            if (!pendingOpen_.isEmpty())
                openFareFile(std::exchange(pendingOpen_, QString()));
        });
    });
}

// The panel at the top-left of the screen, the control panel flush with its
// bottom-right corner; the available area, so a desktop panel hides neither.
// The corner placement waits for the window frame, which is known only once
// the control panel is on the screen; restored settings replace it.
void Program::placeWindows()
{
    placeOuter(panel_.get(), QPoint(0, 0));
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    placeOuter(ctl_.get(), [area](QSize outer) {
        return QPoint(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
    });
}

void Program::releaseOutputs()
{
    panel_->ChimeiCtl()->SetChimei(QString());
    if (soundTrack_)
        soundTrack_->CloseAllSounds();
    if (liveTrack_)
        liveTrack_->CloseAllSounds();
    audio_->CloseAllSounds();
    tape_->ReleaseSpeech();
}

void Program::shutdown()
{
    releaseOutputs();
    SaveIni(*settingsTarget_, settingsLocation_);
    if (extensions_)
        extensions_->saveAtExit();
    QCoreApplication::exit(0);
}

bool Program::saveSettings(const QString &path)
{
    SettingsLocation location;
    location.loadPath = path;
    location.savePath = path;
    const bool saved = SaveIni(*settingsTarget_, location);
    return (!extensions_ || extensions_->saveAtExit(ext::settingsFilePathFor(path))) && saved;
}

QString Program::recordingFolder() const
{
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (!videos.isEmpty() && QDir().mkpath(videos))
        return videos;
    return QDir::homePath();
}

void Program::toggleRecording()
{
    if (!recordAction_ || !recordAction_->isEnabled())
        return;
    if (recorder_) {
        // Writing may take a moment: no second recording meanwhile.
        recordAction_->setEnabled(false);
        recordMark_->hide();
        const QString path = recordingPath_;
        recorder_->stop([this, path](const QString &failure) { recordingDone(path, failure); });
        return;
    }
    constexpr int kFps = 30;
    liveTrack_ = std::make_unique<SoundTrack>(*audio_, *tape_, ProgramClock::instance().nowMs());
    tape_->setNoteTimes(true);
    recorder_ = std::make_unique<ScreenRecorder>(*panel_, *liveTrack_, kFps);
    recordingPath_ = ScreenRecorder::defaultPath(recordingFolder());
    if (const QString why = recorder_->start(recordingPath_, libraryFolders_); !why.isEmpty()) {
        recordingDone(QString(), why);
        return;
    }
    if (!recordMark_) {
        auto *mark = new QLabel(ctl_.get());
        mark->setObjectName(QStringLiteral("recordingMark"));
        mark->setToolTip(QStringLiteral("録画中"));
        mark->setFixedSize(12, 12);
        mark->setStyleSheet(QStringLiteral("background: #e00000; border-radius: 6px;"));
        recordMark_ = mark;
    }
    recordMark_->move(ctl_->width() - recordMark_->width() - 4, 4);
    recordMark_->raise();
    recordMark_->show();
    recordAction_->setText(QStringLiteral("録画停止"));
}

void Program::recordingDone(const QString &path, const QString &failure)
{
    recorder_.reset();
    liveTrack_.reset();
    tape_->setNoteTimes(false);
    recordAction_->setText(QStringLiteral("録画開始"));
    recordAction_->setEnabled(true);
    if (!failure.isEmpty())
        interaction::message(ctl_.get(),
            QStringLiteral("録画を保存できませんでした。\n%1\n%2").arg(path, failure),
            QString::fromUtf8(interaction::programTitle()));
    else
        lastRecording_ = path;
}
