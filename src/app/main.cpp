#include "app/AppStyle.h"
#include "app/CommandLine.h"
#include "app/FareFileArgument.h"
#include "app/FirstPaint.h"
#include "app/FontSetup.h"
#include "app/FrameRecorder.h"
#include "app/PeakMemory.h"
#include "app/PngFile.h"
#include "app/PressDriver.h"
#include "app/Program.h"
#include "app/RunningSimulator.h"
#include "app/TerminationSignals.h"
#include "audio/SoundSpeechLoader.h"
#include "core/clock/ProgramClock.h"
#include "core/extensions/ExtensionSettings.h"
#include "core/settings/SettingsLocation.h"
#include "core/text/Fonts.h"
#include "operation/frmCtl.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"
#include "reslib/ProgramStart.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

// How long a second start waits for the running simulator to take its file.
constexpr int kHandOverTimeoutMs = 3000;

QStringList rawArguments(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

int usageError(const QString &message, const QString &program)
{
    std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(program), qPrintable(message),
        qPrintable(CommandLine::usage(program)));
    return 2;
}

// Runs the presses (recording them when asked), then reports; exits the
// event loop with the status.
void runHeadless(Program &program, PressDriver &driver, FrameRecorder *recorder, const CommandLine &cl)
{
    const auto report = [&program, cl](int status) {
        if (!cl.saveSettingsFile.isEmpty() && !program.saveSettings(cl.saveSettingsFile)) {
            // The message box went unseen: a script learns why here.
            const QJsonArray shown = interaction::messages();
            const QString why = shown.isEmpty()
                ? QString()
                : shown.last().toObject().value(QStringLiteral("text")).toString();
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(cl.saveSettingsFile),
                qPrintable(QString(why).replace(QLatin1Char('\n'), QLatin1Char(' '))));
            status = 1;
        }
        if (!cl.renderFile.isEmpty() && !writePng(program.panel().renderImage(), cl.renderFile))
            status = 1;
        if (!cl.renderControlPanelFile.isEmpty()) {
            QWidget &panel = program.controlPanel();
            QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
            panel.render(&image);
            if (!writePng(image, cl.renderControlPanelFile))
                status = 1;
        }
        if (!cl.renderPreviewFile.isEmpty()
            && !writePng(program.controlPanel().previewImage(), cl.renderPreviewFile))
            status = 1;
        if (cl.sayGiven) {
            if (const QString why = program.say(cl.sayText, cl.sayWaveFile); !why.isEmpty()) {
                std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(cl.sayWaveFile), qPrintable(why));
                status = 1;
            }
        }
        if (cl.printState) {
            const QByteArray json = QJsonDocument(program.state()).toJson(QJsonDocument::Indented);
            std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
            std::fflush(stdout);
        }
        if (cl.peakMemory)
            printPeakMemory("michikaze");
        QCoreApplication::exit(status);
    };
    // The state tells what each item was pronounced as, which the engine may
    // still be working out for the last.
    const auto reportLater = [&program, report, cl](int status) {
        if (cl.printState)
            program.afterReadings([report, status]() { report(status); });
        else
            report(status);
    };
    if (recorder)
        recorder->run(reportLater);
    else
        driver.run([reportLater]() { reportLater(0); });
}

} // namespace

int main(int argc, char **argv)
{
    // Before any thread starts. The window system's, the painting pool's and
    // the sound's threads each took an allocation arena of their own, most
    // of it kept but unused: two arenas serve them all, so the font
    // configuration read on its thread at start-up neither waits for the
    // main thread's allocations nor leaves its parse data among them.
    mallopt(M_ARENA_MAX, 2);
    const QStringList args = rawArguments(argc, argv);
    const QString program = QString::fromLocal8Bit(argc > 0 ? argv[0] : "michikaze").section(u'/', -1);
    Result<CommandLine> cl = CommandLine::parse(args);
    if (!cl)
        return usageError(cl.error(), program);
    if (cl->help) {
        std::fputs(qPrintable(CommandLine::usage(program)), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("michikaze %s\n", MICHIKAZE_VERSION);
        return 0;
    }
    // A plain start, with at most a settings file and a fare file, on the
    // settings of a simulator already running hands the fare file to it.
    const bool plainStart = !cl->headless() && cl->presses.isEmpty() && cl->extensionSettings.isEmpty()
        && cl->chooserAnswers.isEmpty() && !cl->fareDirGiven && !cl->tapeDirGiven && !cl->quitAfterShow
        && !cl->peakMemory;
    if (const Result<void> opened = applyFareFile(*cl); !opened)
        return usageError(opened.error(), program);
    const QString link = RunningSimulator::socketPath(
        settingsPath(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), cl->settingsFile)
            .savePath);
    if (plainStart && !link.isEmpty() && RunningSimulator::handOver(link, cl->fareFile, kHandOverTimeoutMs))
        return 0;
    // A wrong extension setting fails before anything starts.
    ext::ExtensionSettings probe;
    for (const QString &setting : cl->extensionSettings)
        if (const Result<void> set = probe.set(setting.section(u'=', 0, 0), setting.section(u'=', 1)); !set)
            return usageError(QStringLiteral("--ext: %1").arg(set.error()), program);
    if (auto clash = probe.conflict())
        return usageError(QStringLiteral("--ext: %1").arg(*clash), program);
    // A headless run needs no display at all; the windows need one, and
    // without any Qt would abort with a page of advice about plug-ins.
    if (cl->headless() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!programstart::haveDisplay(qPrintable(program)))
        return 1;

    FontSetup fontSetup;
    QApplication app(argc, argv);
    fontSetup.finish();
    QApplication::setApplicationName(QStringLiteral("michikaze"));
    // Lets a Wayland desktop match the windows with the menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(MICHIKAZE_APP_ID));
    QApplication::setStyle(makeAppStyle());
    // The device's windows use "ＭＳ Ｐゴシック" 9 pt where they name no font;
    // a Japanese default font also spares a fallback search for every caption.
    QApplication::setFont(fonts::designFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    programstart::speakJapanese(qPrintable(program));
    interaction::setHeadless(cl->headless());
    interaction::setChooserAnswers(cl->chooserAnswers);

#ifdef MICHIKAZE_WITHOUT_EXTENSIONS
    const bool withExtensions = false;
#else
    const bool withExtensions = true;
#endif
    // A recording steps time itself, from before anything starts a timer.
    if (!cl->recordPattern.isEmpty())
        ProgramClock::instance().makeVirtual();
    Program simulator(*cl, QCoreApplication::applicationFilePath(), withExtensions);
    // A kill ends the program as the exit does, without the prompt and
    // without saving: sounds and speech are stopped first.
    TerminationSignals terminationSignals([&simulator]() { simulator.releaseOutputs(); });
    PressDriver driver(
        simulator.controlPanel(), [&simulator]() -> frmOption & { return simulator.optionDialog(); });
    if (const Result<void> prepared = driver.prepare(cl->presses); !prepared)
        return usageError(QStringLiteral("--press: %1").arg(prepared.error()), program);

    SoundSpeechLoader &audio = simulator.audio();
    audio.setOpensDevice(!cl->headless());
    simulator.start(!cl->headless());
    if (cl->headless()) {
        // The report tells what sounded and whether speech is usable, so the
        // presses wait for the sound and speech libraries.
        std::unique_ptr<FrameRecorder> recorder;
        if (!cl->recordPattern.isEmpty())
            recorder = std::make_unique<FrameRecorder>(simulator.panel(), driver, *simulator.soundTrack(),
                cl->recordPattern, cl->recordFps, cl->recordLengthMs, simulator.libraryFolders());
        audio.use([&](SoundLibrary *) { runHeadless(simulator, driver, recorder.get(), *cl); });
        return app.exec();
    } else {
        // With --peak-memory the run ends once the windows are painted and
        // the presses done, whichever comes last.
        static bool painted = false;
        static bool pressed = cl->presses.isEmpty();
        const auto endOfMemoryRun = [peak = cl->peakMemory]() {
            if (peak && painted && pressed) {
                printPeakMemory("michikaze");
                quitAtOnce();
            }
        };
        // Sound and speech load once both windows are on the screen, unless
        // something uses them first; presses count as a use.
        new FirstPaint(
            { &simulator.panel(), &simulator.controlPanel() },
            [&audio, quit = cl->quitAfterShow, endOfMemoryRun]() {
                if (quit)
                    quitAtOnce();
                painted = true;
                audio.load();
                endOfMemoryRun();
            },
            &app);
        // A second start on the same settings reaches this one.
        new RunningSimulator(
            link, [&simulator](const QString &fareFile) { simulator.openFareFile(fareFile); }, &app);
        if (!cl->presses.isEmpty())
            audio.use([&driver, endOfMemoryRun](SoundLibrary *) {
                driver.run([endOfMemoryRun]() {
                    pressed = true;
                    endOfMemoryRun();
                });
            });
    }
    return app.exec();
}
