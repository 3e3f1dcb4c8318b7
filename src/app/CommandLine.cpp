/*
 * Builds a CommandLine from the argument list in one pass from left to right, and holds the file
 * name helpers of --record and the help text. Each argument is tried against the table of plain
 * value options first, then against the options whose value needs a check, then the bare flags,
 * and last as the fare file. The first thing wrong ends the pass with a Failure, and what was read
 * so far is dropped. Rules that join two options, --say and --wav, wait until the pass is over, so
 * their order is free. The recorder uses the same name helpers to tell a video from a picture
 * sequence and to name each picture.
 */
#include "app/CommandLine.h"

#include "core/panel/PanelZoom.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

// Options that take a value, and where it goes.
struct ValueOption {
    // Compared whole, so it is spelt with its leading dashes.
    const char *name;
    // A pointer to a member, not to an object: one constant table serves whichever CommandLine
    // parse() is filling.
    QString CommandLine::*target;
    // Null for an option that needs no flag of its own; parse() tests for that before it writes
    // through the pointer.
    bool CommandLine::*given;
};

// For options that take any non-empty text. A repeated option overwrites its earlier value, so the
// last one counts; an option whose value must be checked or collected in a list has its own branch
// in parse() instead. Names must stay distinct, since a second match would take a second value.
const ValueOption kValueOptions[] = {
    { "--settings", &CommandLine::settingsFile, nullptr },
    { "--fare-dir", &CommandLine::fareDir, &CommandLine::fareDirGiven },
    { "--tape-dir", &CommandLine::tapeDir, &CommandLine::tapeDirGiven },
    { "--render", &CommandLine::renderFile, nullptr },
    { "--render-control-panel", &CommandLine::renderControlPanelFile, nullptr },
    { "--render-preview", &CommandLine::renderPreviewFile, nullptr },
    { "--save-settings", &CommandLine::saveSettingsFile, nullptr },
    { "--say", &CommandLine::sayText, &CommandLine::sayGiven },
    { "--wav", &CommandLine::sayWaveFile, nullptr },
};

} // namespace

bool isVideoFileName(const QString &name)
{
    // A % sign is refused so that a picture pattern with the wrong ending is not taken for a
    // video, and the length test refuses the bare ".mp4". "OUT.MP4" passes.
    return name.endsWith(QStringLiteral(".mp4"), Qt::CaseInsensitive) && !name.contains(u'%')
        && name.size() > 4;
}

bool framePatternFits(const QString &pattern)
{
    // The text on both sides of the number's place may hold no % sign, which is what limits a
    // pattern to one: "a%d_%d.png" fails. The width is a single digit, so "%d", "%5d" and "%05d"
    // fit while "%10d" does not.
    static const QRegularExpression one(
        QStringLiteral("^[^%]*%0?[1-9]?d[^%]*\\.png$"), QRegularExpression::CaseInsensitiveOption);
    return one.match(pattern).hasMatch();
}

// Needs a pattern that framePatternFits() accepts; without a match there is no position to put the
// number at. The same pattern and frame must give the same name every time, because the recorder
// builds the names again to remove the pictures of a failed recording.
QString frameFileName(const QString &pattern, int frame)
{
    static const QRegularExpression spec(QStringLiteral("%(0?)([1-9]?)d"));
    const QRegularExpressionMatch match = spec.match(pattern);
    // For "frame%05d.png" and frame 7 the captures are "0" and "5": width 5, filled with zeros,
    // gives "frame00007.png". "%3d" fills with spaces, and "%d" has width 0, which adds nothing.
    // The width is a minimum, so frame 123456 keeps its six digits under "%05d".
    const int width = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    const QChar fill = match.captured(1).isEmpty() ? u' ' : u'0';
    return QString(pattern).replace(
        match.capturedStart(), match.capturedLength(), QStringLiteral("%1").arg(frame, width, 10, fill));
}

QStringList splitPresses(const QString &list)
{
    // Empty parts are kept, so "1,,2" gives three tokens; parse() relies on this to refuse a stray
    // comma. Spaces are not trimmed either.
    return list.split(u',');
}

Result<CommandLine> CommandLine::parse(const QStringList &arguments)
{
    CommandLine cl;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        QString name = arg;
        std::optional<QString> inlineValue;
        // Only an argument with leading dashes is split, so a file name with an equals sign stays
        // whole. The split is at the first sign: "--ext=zoom=2" gives the name "--ext" and the
        // value "zoom=2".
        if (arg.startsWith(QStringLiteral("--")) && arg.contains(u'=')) {
            name = arg.section(u'=', 0, 0);
            inlineValue = arg.section(u'=', 1);
        }
        // Steps the loop's own index when the value is the next argument, so that the value is not
        // read again as an option. It may therefore be called only once for an argument, and only
        // after the name has matched. The next argument is taken whatever it looks like, leading
        // dashes included.
        const auto takeValue = [&]() -> Result<QString> {
            QString value;
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < arguments.size())
                value = arguments.at(++i);
            // Covers "--wav=", an empty next argument and an option at the very end. Because no
            // empty value gets through, an empty string in a CommandLine field can stand for an
            // option that was not given, as headless() and the --wav check below read it.
            if (value.isEmpty())
                return Failure { QStringLiteral("%1 needs a value").arg(name) };
            return value;
        };

        // A continue inside the table loop would go on with the next table row, not the next
        // argument, so the match is carried out of it in this flag.
        bool matched = false;
        for (const ValueOption &option : kValueOptions) {
            if (name != QLatin1String(option.name))
                continue;
            const Result<QString> value = takeValue();
            if (!value)
                return Failure { value.error() };
            cl.*option.target = *value;
            if (option.given)
                cl.*option.given = true;
            matched = true;
        }
        if (matched)
            continue;
        if (name == QLatin1String("--choose")) {
            const Result<QString> path = takeValue();
            if (!path)
                return Failure { path.error() };
            // Added, not overwritten: each further --choose answers a further chooser.
            cl.chooserAnswers << *path;
            continue;
        }
        if (name == QLatin1String("--press")) {
            const Result<QString> list = takeValue();
            if (!list)
                return Failure { list.error() };
            // A second --press adds to the first, so "--press 1 --press 2" leaves the same list as
            // "--press 1,2". An empty token fails the whole command line instead of being skipped.
            for (const QString &token : splitPresses(*list)) {
                if (token.isEmpty())
                    return Failure { QStringLiteral("--press: empty token in \"%1\"").arg(*list) };
                cl.presses << token;
            }
            continue;
        }
        if (name == QLatin1String("--ext")) {
            const Result<QString> setting = takeValue();
            if (!setting)
                return Failure { setting.error() };
            // -1 means no equals sign and 0 means no key before it, so both "zoom" and "=2" are
            // refused. "zoom=" passes: neither the key nor the value is judged here.
            if (setting->indexOf(u'=') <= 0)
                return Failure { QStringLiteral("--ext needs KEY=VALUE, not \"%1\"").arg(*setting) };
            cl.extensionSettings << *setting;
            continue;
        }
        if (name == QLatin1String("--record")) {
            const Result<QString> pattern = takeValue();
            if (!pattern)
                return Failure { pattern.error() };
            // Only the form of the name is tested. Which kind it is gets no field of its own: the
            // recorder asks isVideoFileName() again.
            if (!framePatternFits(*pattern) && !isVideoFileName(*pattern))
                // Joined, not arg(): the text's own % signs are no place markers.
                return Failure { QStringLiteral("--record needs a video file OUT.mp4 or an image sequence "
                                                "pattern with one %0Nd (frame%05d.png), not \"")
                    + *pattern + u'"' };
            cl.recordPattern = *pattern;
            continue;
        }
        if (name == QLatin1String("--fps") || name == QLatin1String("--length")) {
            const Result<QString> value = takeValue();
            if (!value)
                return Failure { value.error() };
            bool ok = false;
            if (name == QLatin1String("--fps")) {
                const int fps = value->toInt(&ok);
                // toInt() must accept the whole text, so "30.0" fails as well as 25.
                if (!ok || (fps != 30 && fps != 60))
                    return Failure { QStringLiteral("--fps needs 30 or 60, not \"%1\"").arg(*value) };
                cl.recordFps = fps;
            } else {
                const double seconds = value->toDouble(&ok);
                if (!ok || !(seconds > 0) || seconds > 3600)
                    return Failure {
                        QStringLiteral("--length needs seconds from above 0 to 3600, not \"%1\"").arg(*value)
                    };
                // Rounded, since a cast alone would lose a millisecond when the product falls just
                // below a whole number; 2.5 gives 2500. The result is never negative, so it cannot
                // be mistaken for the default -1, which means no length was set.
                cl.recordLengthMs = int(std::lround(seconds * 1000));
            }
            continue;
        }
        if (name == QLatin1String("--zoom")) {
            const Result<QString> zoom = takeValue();
            if (!zoom)
                return Failure { zoom.error() };
            // The parsed number serves only as a test. The text itself is passed on, so "--zoom
            // 1.5" leaves the same entry as "--ext zoom=1.5".
            if (!panelzoom::parse(*zoom))
                return Failure {
                    QStringLiteral("--zoom needs 1 to 6 in steps of 0.25, not \"%1\"").arg(*zoom)
                };
            // The panel's zoom for this run, as the extension setting.
            cl.extensionSettings << QStringLiteral("zoom=") + *zoom;
            continue;
        }
        // Every option that takes a value has gone on to the next argument by now, so a value
        // joined with an equals sign, as in "--state=1", has nowhere to go.
        if (inlineValue)
            return Failure { QStringLiteral("%1 takes no value").arg(name) };
        // --help and --version only set a flag, and the pass goes on: a later mistake still fails
        // the command line. The first argument without a leading dash becomes the fare file, with
        // its name left for applyFareFile() to check.
        if (arg == QLatin1String("--state"))
            cl.printState = true;
        else if (arg == QLatin1String("--quit-after-show"))
            cl.quitAfterShow = true;
        else if (arg == QLatin1String("--peak-memory"))
            cl.peakMemory = true;
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            cl.help = true;
        else if (arg == QLatin1String("--version"))
            cl.version = true;
        else if (!arg.startsWith(u'-') && cl.fareFile.isEmpty())
            cl.fareFile = arg;
        else if (!arg.startsWith(u'-'))
            return Failure { QStringLiteral("only one fare file can be opened: %1").arg(arg) };
        else
            return Failure { QStringLiteral("unknown option: %1").arg(arg) };
    }
    // True when exactly one of the two was given: with --say alone it compares true with false,
    // with neither it compares false with false and passes.
    if (cl.sayGiven != !cl.sayWaveFile.isEmpty())
        return Failure { QStringLiteral("--say TEXT and --wav OUT.wav go together") };
    // takeValue() has refused an empty text already; this catches one made of spaces.
    if (cl.sayGiven && cl.sayText.trimmed().isEmpty())
        return Failure { QStringLiteral("--say needs a text to speak") };
    // The pairing check above makes sure that there is a file name to look at here.
    if (cl.sayGiven && !cl.sayWaveFile.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        return Failure {
            QStringLiteral("--wav needs a file name ending in .wav, not \"%1\"").arg(cl.sayWaveFile)
        };
    return cl;
}

// The pattern example goes in through %2 because arg() would take the "%05" in it for a place
// marker if it stood in the text. Both arguments are given in one call, which fills them in a
// single pass, so the inserted "%05" is not looked at again. New help text must likewise keep
// clear of a % sign followed by a digit.
QString CommandLine::usage(const QString &programName)
{
    return QStringLiteral(
        "Usage: %1 [options] [FILE.hy3]\n"
        "Fare display simulator of a Japanese route bus.\n"
        "\n"
        "FILE.hy3, a fare data file named after its route (12.hy3), makes its folder the\n"
        "fare data folder of the run (and the announcement folder when <route>tp.csv is\n"
        "there too) and sets that route at section 1 as soon as the windows are up, as\n"
        "a file manager does when the file is opened with the simulator.\n"
        "\n"
        "Data:\n"
        "  --settings FILE       settings file to read at start and write at exit\n"
        "  --fare-dir DIR        folder of the fare data files (<route>.hy3) for this run\n"
        "  --tape-dir DIR        folder of the announcement files (<route>tp.csv) for this run\n"
        "  --ext KEY=VALUE       an extension setting for this run, as if chosen in 拡張設定\n"
        "                        (may repeat): keys.<action>=KEY[, KEY...] (actions digit0..digit9,\n"
        "                        route, section, reset, next, back, blank, lateNight,\n"
        "                        backlightOff, backlightOn1, backlightOn2, tapeNext, tapeBack,\n"
        "                        tapeStop, stopRequest), paging=true|false, pagingSeconds=1..10,\n"
        "                        childFare=off|alternate|only, icFare=true|false,\n"
        "                        alternateSeconds=1..10, stopRequestChime=FILE, resume=true|false,\n"
        "                        zoom=1..6 (steps of 0.25), ledLook=true|false,\n"
        "                        fareCycle=VIEW[:SECONDS], ... (cash, child, ic, childIc, each\n"
        "                        once, SECONDS 1..10), fareCaption=lamps|strip|colour,\n"
        "                        pageIndicator=true|false, stopRequestVoice=true|false,\n"
        "                        stopRequestPhrase=TEXT\n"
        "  --zoom Z              the panel window at zoom Z (1 to 6, steps of 0.25) for this run;\n"
        "                        --render then writes it at that size\n"
        "\n"
        "Headless use (no window is shown; scripts, tests, benchmarks):\n"
        "  --press LIST          comma-separated controls of the control panel to operate, in\n"
        "                        order: an object name (CommandButton1(10), Command2(1), Check1,\n"
        "                        Frame1(1)) or a unique caption (系統, 区間, 1, データ送り,\n"
        "                        データ戻し, 表示消去, 深夜料金, OFF, ON1, ON2, 送り, 戻し, ■, 調整;\n"
        "                        リセット is the keypad's Command1(1)). Buttons and check boxes\n"
        "                        are clicked, frames double-clicked; List2(3)=5 selects item 5,\n"
        "                        HScroll1(0)=VALUE moves a slider. Each press completes before\n"
        "                        the next, waiting for the lamp test and synchronous sounds;\n"
        "                        wait:MS lets MS milliseconds pass with every timer running.\n"
        "                        frmOption.NAME operates a control of the (hidden) options\n"
        "                        dialog (frmOption.Option1(5), frmOption.chkUseSeiriPrev,\n"
        "                        frmOption.Command1, frmOption.Command4 for OK);\n"
        "                        frmOption.NAME=VALUE sets a text box, list, check box or\n"
        "                        option button. NAME:right / NAME:left press that mouse\n"
        "                        button on a control (picSeirikenPrev:right opens the copy\n"
        "                        menu), MnuHideCopy chooses its item, Combo1=N chooses\n"
        "                        company N (-1 none). key:NAME sends a real key event to the\n"
        "                        focused window (Qt key names: key:S, key:Return, key:Left,\n"
        "                        key:F5, key:Shift+Tab). Message boxes and dialogs are\n"
        "                        answered with OK.\n"
        "  --choose PATH         the answer of the next file or folder chooser opened; may\n"
        "                        repeat, one per chooser in order; without one a chooser\n"
        "                        answers as cancelled\n"
        "  --state               print the state as one JSON object and exit\n"
        "  --render FILE.png     write the panel window as shown (564 x 234 times the zoom)\n"
        "                        and exit\n"
        "  --render-control-panel FILE.png\n"
        "                        write the control panel as shown and exit\n"
        "  --render-preview FILE.png\n"
        "                        write the ticket preview picture as it stands and exit\n"
        "  --record OUT.mp4 | --record %2\n"
        "                        play the presses against a virtual clock (as fast as the\n"
        "                        machine can, the same every run) and write the panel window\n"
        "                        with the run's sounds and speech: a video (H.264 and AAC in\n"
        "                        MP4; MPEG-4 video where FFmpeg has no H.264 encoder), or one\n"
        "                        PNG picture per frame, numbered from 0, and a WAV beside\n"
        "                        them; a progress line goes to standard error\n"
        "  --fps 30|60           frames per second of --record (30)\n"
        "  --length SECONDS      length of --record; without it, until the last press is done\n"
        "  --say TEXT --wav OUT.wav\n"
        "                        after the presses, write TEXT spoken as an announcement is,\n"
        "                        with the voice of the voice settings (調整), to OUT.wav\n"
        "                        (16-bit mono) and exit; a failure is told on standard error,\n"
        "                        with status 1\n"
        "  --save-settings FILE  after the presses, write the settings file to FILE and exit;\n"
        "                        a failure is told on standard error, with status 1\n"
        "  --quit-after-show     exit as soon as both windows are shown (start-up benchmark)\n"
        "  --peak-memory         after the presses, print the peak resident memory (VmHWM)\n"
        "                        to standard error and exit (memory benchmark)\n"
        "\n"
        "  -h, --help            show this help\n"
        "  --version             show the version\n")
        .arg(programName, QStringLiteral("frame%05d.png"));
}
