#pragma once

#include "core/value/Result.h"

#include <QString>
#include <QStringList>

// The command line of michikaze: data folders for the run, and the headless
// surface that scripts, tests and benchmarks use.
struct CommandLine {
    QString settingsFile; // --settings
    QString fareDir; // --fare-dir
    QString tapeDir; // --tape-dir
    bool fareDirGiven = false;
    bool tapeDirGiven = false;
    // The folders a fare file set (FILE.hy3): used for this run, while the
    // saved settings keep the folders they had.
    bool fareDirForRunOnly = false;
    bool tapeDirForRunOnly = false;
    QStringList presses; // --press, in order
    QStringList extensionSettings; // --ext KEY=VALUE, in order
    bool printState = false; // --state
    QString renderFile; // --render
    QString renderControlPanelFile; // --render-control-panel
    QString renderPreviewFile; // --render-preview
    QStringList chooserAnswers; // --choose, in order
    QString saveSettingsFile; // --save-settings
    QString sayText; // --say
    bool sayGiven = false;
    QString sayWaveFile; // --wav
    bool quitAfterShow = false; // --quit-after-show
    QString fareFile; // the one argument that is no option: a .hy3 to set
    bool peakMemory = false; // --peak-memory
    QString recordPattern; // --record: a video file (OUT.mp4) or an image file name pattern (frame%05d.png)
    int recordFps = 30; // --fps
    int recordLengthMs = -1; // --length, in ms; -1 until the presses are done
    bool help = false;
    bool version = false;

    // No window is shown: the run only presses, reports and exits.
    bool headless() const
    {
        return printState || !renderFile.isEmpty() || !renderControlPanelFile.isEmpty()
            || !renderPreviewFile.isEmpty() || !saveSettingsFile.isEmpty() || !recordPattern.isEmpty()
            || sayGiven;
    }

    // Parses `arguments` (without the program name); a malformed command
    // line fails with what is wrong with it.
    static Result<CommandLine> parse(const QStringList &arguments);

    static QString usage(const QString &programName);
};

// Whether `name` names a video file for --record (NAME.mp4).
bool isVideoFileName(const QString &name);
// Whether `pattern` names an image sequence: one %d, %Nd or %0Nd, ending in .png.
bool framePatternFits(const QString &pattern);
// The file of `frame` in a pattern that fits.
QString frameFileName(const QString &pattern, int frame);

// Splits a --press list at its commas.
QStringList splitPresses(const QString &list);
