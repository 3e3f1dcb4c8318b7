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
#include "core/files/FileExists.h"
#include "core/files/ProgramLayout.h"
#include "core/files/SafeFile.h"
#include "core/files/WaveFile.h"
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
#include <algorithm>
#include <cstdio>
#include <memory>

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
    useDemoSounds(layout.dataFolder);

    libraryFolders_ = layout.libraryFolders;
    dataFolder_ = layout.dataFolder;
    audio_ = std::make_unique<SoundSpeechLoader>(layout.libraryFolders);
    audio_->setDataFolder(layout.dataFolder);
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
        extras.playSound = [playSound](const QString &file, const QString &alias, Continuation then) {
            const bool wait = bool(then);
            playSound(file, alias, wait, 0, std::move(then));
        };
        extras.speak = [this](const QString &text) { tape_->speakText(text); };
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

// The sounds that come with the demo, where a first start finds them: the
// key click, the route-setting sound, the stepping sounds the demo routes
// choose in their column 150, and a chime before every announcement.
void Program::useDemoSounds(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return;
    const auto use = [this, &dataFolder](int slot, const char *name) {
        const QString file = QDir(dataFolder).filePath(QString::fromLatin1(name));
        if (FileExists(file))
            model_.soundFiles[size_t(slot)] = file;
    };
    use(0, "route-set.wav"); // txtSelectSound(0): route setting
    use(1, "key-click.wav"); // txtSelectSound(1): the keypad
    use(3, "pre-announcement.wav"); // txtSelectSound(3): before every announcement
    use(8, "step-1.wav"); // txtSelectSound(8..10): stepping, by the data column
    use(9, "step-2.wav");
    use(10, "step-3.wav");
    if (!model_.soundFiles[8].isEmpty()) {
        constexpr int kDemoSoundColumn = 150;
        model_.stepSoundChoice = 1; // by a fare column
        model_.stepSoundColumn = kDemoSoundColumn - 1;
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
    // "KEY=a=b" gives the key "KEY" and the value "a=b", since the second section runs to the end.
    // The settings before a wrong one stay in force.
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
        options_->setSampleFolder(dataFolder_);
    }
    return *options_;
}

void Program::start(bool show)
{
    panel_->InitDegits();
    SetModelDefaults(model_, *panel_, *applier_);

    // The control panel's own load; it is shown after the panel window.
    ctl_->Form_Load(modelName_);
    tape_->InitSpeech();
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
        // A window manager takes the control panel for the panel window's
        // transient, kept above it, only when the panel window is on the
        // screen first.
        ctl_->show();
        ctl_->raise();
    }
}

// Data folders given for this run, as if typed in the options dialog.
void Program::useFoldersForRun(const CommandLine &cl)
{
    if (!cl.fareDirGiven && !cl.tapeDirGiven)
        return;
    // Data folders given for this run, as if typed in the options dialog;
    // a fare file's own folder is for this run only, and the settings keep
    // the one they had, or the one chosen in the options since.
    const auto use = [this](QString OptionsModel::*folder, const QString &dir, bool runOnly) {
        if (runOnly) {
            const auto known = std::find_if(runFolders_.begin(), runFolders_.end(),
                [folder](const RunFolder &f) { return f.folder == folder; });
            if (known == runFolders_.end()) {
                runFolders_.push_back({ folder, dir, model_.*folder });
            } else {
                if (model_.*folder != known->forRun)
                    known->saved = model_.*folder;
                known->forRun = dir;
            }
        }
        model_.*folder = dir;
    };
    if (cl.fareDirGiven)
        use(&OptionsModel::fareFolder, cl.fareDir, cl.fareDirForRunOnly);
    if (cl.tapeDirGiven)
        use(&OptionsModel::tapeFolder, cl.tapeDir, cl.tapeDirForRunOnly);
    applier_->syncDialog();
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
    ctl_->placeNarrow([area](QSize outer) {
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
    // The device is closed during a live recording too, since its sounds are played as well as
    // noted.
    audio_->CloseAllSounds();
    tape_->ReleaseSpeech();
}

bool Program::saveIni(const SettingsLocation &location)
{
    // A folder a fare file set for this run is saved as it was before,
    // unless it has been changed since, in the options.
    std::vector<QString> running;
    for (const RunFolder &f : runFolders_) {
        running.push_back(model_.*f.folder);
        if (model_.*f.folder == f.forRun)
            model_.*f.folder = f.saved;
    }
    const bool saved = SaveIni(*settingsTarget_, location);
    for (size_t i = 0; i < runFolders_.size(); ++i)
        model_.*runFolders_[i].folder = running[i];
    return saved;
}

void Program::shutdown()
{
    releaseOutputs();
    saveIni(settingsLocation_);
    if (extensions_)
        extensions_->saveAtExit();
    if (!recorder_) {
        QCoreApplication::exit(0);
        return;
    }
    // A recording still going is finished as 録画停止 finishes it, with the
    // sounds up to now (or its writing, already begun, is waited for), and
    // the program ends once the file is written.
    exitWhenWritten_ = true;
    panel_->hide();
    ctl_->hide();
    if (recordAction_->isEnabled())
        toggleRecording();
}

bool Program::saveSettings(const QString &path)
{
    SettingsLocation location;
    location.loadPath = path;
    location.savePath = path;
    const bool saved = saveIni(location);
    return (!extensions_ || extensions_->saveAtExit(ext::settingsFilePathFor(path))) && saved;
}

QString Program::recordingFolder() const
{
    // As `xdg-user-dir VIDEOS` answers: the folder the user's user-dirs.dirs
    // names (which Qt reads), else the home folder, where Qt would say
    // ~/Videos.
    const QString dirs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/user-dirs.dirs");
    constexpr qint64 kMaxUserDirsBytes = 64 * 1024;
    const safefile::ReadResult read = safefile::readFile(dirs, kMaxUserDirsBytes);
    bool named = false;
    if (read.ok())
        for (const QByteArray &line : read.bytes.split('\n'))
            named = named || line.trimmed().startsWith("XDG_VIDEOS_DIR=");
    const QString videos
        = named ? QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) : QString();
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
        // Only shown: a click where it is goes to what lies below.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        recordMark_ = mark;
    }
    // In the black gap left of ">>", after the backlight frame's title.
    if (const QWidget *widen = ctl_->findChild<QWidget *>(QStringLiteral("Check4")))
        recordMark_->move(widen->x() - recordMark_->width() - 5,
            widen->y() + (widen->height() - recordMark_->height()) / 2);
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
    if (exitWhenWritten_)
        QCoreApplication::exit(0);
}

QString Program::say(const QString &text, const QString &path) const
{
    if (!tape_->SpeechEnabled())
        return QStringLiteral("no speech: %1").arg(tape_->speechProblem());
    const SpeechAudio audio = tape_->renderSpeech(text);
    if (audio.isEmpty())
        return tape_->speechProblem().isEmpty() ? QStringLiteral("nothing to say") : tape_->speechProblem();
    QByteArray samples;
    samples.reserve(int(audio.samples.size() * 2));
    for (qint16 s : audio.samples)
        wavefile::putLe16(samples, quint16(s));
    const safefile::Problem written
        = safefile::writeFile(path, wavefile::fromSamples(samples, audio.sampleRate, 1));
    return written.ok() ? QString() : written.description();
}

void Program::afterReadings(Continuation then)
{
    constexpr int kPollMs = 20;
    constexpr int kLongestMs = 15000;
    auto *poll = new QTimer(this);
    poll->setInterval(kPollMs);
    auto waited = std::make_shared<int>(0);
    connect(poll, &QTimer::timeout, this, [this, poll, waited, then = std::move(then)]() {
        *waited += kPollMs;
        if (tape_->readingsPending() && *waited < kLongestMs)
            return;
        poll->deleteLater();
        poll->stop();
        then();
    });
    poll->start();
}
