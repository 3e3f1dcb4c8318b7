// michikaze-fare: turns fare data files (.hy3) into editable CSV and back,
// checks them and draws their fare charts.

#include "BuildCommand.h"
#include "ChartCommand.h"
#include "CheckCommand.h"
#include "Console.h"
#include "DumpCommand.h"
#include "GtfsCommand.h"
#include "core/fare/FareFileName.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace {

// Goes to standard error after a usage error, and to standard output ahead of kHelp when help is
// asked for.
const char kUsage[] = "Usage:\n"
                      "  michikaze-fare dump [--chart] FILE.hy3\n"
                      "  michikaze-fare build [--chart] FILE.csv -o FILE.hy3\n"
                      "  michikaze-fare check FILE.hy3\n"
                      "  michikaze-fare chart FILE.hy3 -o FILE.pdf|FILE.svg|FILE.png [--route NUMBER]\n"
                      "  michikaze-fare gtfs FEED --list\n"
                      "  michikaze-fare gtfs FEED --route ROUTE_ID [--trip TRIP_ID] [--number N] -o FOLDER\n"
                      "  michikaze-fare --help\n";

// The leading newline sets this apart from kUsage, which is printed right before it. Backslashes
// are doubled for C++, so four of them here print as two.
const char kHelp[] = "\n"
                     "dump   prints the fare data file as CSV (UTF-8) on standard output.\n"
                     "build  writes a fare data file from CSV; on any error it names the line and\n"
                     "       column, in English and Japanese, writes nothing and exits with 1.\n"
                     "       A CSV without stops is an error; so is an output that exists and is\n"
                     "       not a regular file.\n"
                     "check  lists the stops, tickets, the longest name and whether names scroll,\n"
                     "       and warns about fares that look wrong. Exits with 1 only when the\n"
                     "       simulator would refuse or misread the file.\n"
                     "chart  draws the triangular fare chart (PDF and SVG keep names and fares as\n"
                     "       text). The title takes the route number from the file name unless\n"
                     "       --route gives one.\n"
                     "gtfs   reads a GTFS feed (a .zip or its folder; the Japanese profile,\n"
                     "       標準的なバス情報フォーマット, included). --list lists every route with its\n"
                     "       stop patterns and whether the feed's fares cover them. --route writes\n"
                     "       into FOLDER the route's N.hy3 (along --trip, or the route's trip with\n"
                     "       the most stops), Nchild.hy3 and Nic.hy3 when the feed has child or IC\n"
                     "       fares, the announcements Ntp.csv, and adds the stops' official\n"
                     "       readings to readings.csv; then prints a summary. N is the route's\n"
                     "       short name when it is a route number 1-99999, else --number.\n"
                     "\n"
                     "build reads UTF-8 (with or without a byte order mark) and code page 932\n"
                     "(Shift-JIS, as Japanese spreadsheet programs save CSV), told apart by the\n"
                     "bytes.\n"
                     "\n"
                     "The stop form has one stop per line, in travelling order: the stop name, the\n"
                     "stop's ticket number (整理券番号), then the fares for ticket numbers 1 to 150,\n"
                     "whole numbers from -32768 to 32767; fares left out at the end of a line are 0.\n"
                     "Columns count from 1 in that order. A name holding a comma or a double quote\n"
                     "is put in double quotes, with \"\" for a quote inside. In a name, \\\\ is a\n"
                     "backslash and \\xNN the byte with hex value NN: dump writes every byte of a\n"
                     "name that does not come back unchanged through Unicode that way, so build of\n"
                     "dump gives the same bytes. At most 301 stops.\n"
                     "\n"
                     "The chart form (--chart), the triangular fare chart (三角運賃表), has one stop\n"
                     "per line in travelling order: the name, the ticket number (empty: the stop's\n"
                     "position; 0: no ticket is issued there), then the fare from each earlier stop\n"
                     "to this one, first stop first; an empty fare is no fare. Stop r's fares go\n"
                     "into the columns named by the earlier stops' ticket numbers. dump --chart\n"
                     "falls back to the stop form, with a note, when a fare lies in a column that\n"
                     "no earlier stop's ticket names.\n"
                     "\n"
                     "A damaged file (one that ends inside its records) is dumped as the simulator\n"
                     "reads it, missing fields empty or 0, with a warning on standard error.\n"
                     "\n"
                     "Exit status: 0 done, 1 a file could not be read or written, the CSV has\n"
                     "errors or check found the file unusable, 2 wrong usage.\n";

// Returns the exit status for wrong usage, so that a caller can report and leave in a single
// return statement.
int usageError(const QString &problem)
{
    console::message(problem);
    std::fputs(kUsage, stderr);
    return console::kExitUsage;
}

// A lone "-" is no option and is taken as an input name, as is an empty argument.
bool isOption(const QString &arg)
{
    return arg.startsWith(QLatin1Char('-')) && arg.size() > 1;
}

// The arguments of a command: one input file, an optional -o FILE, flags and
// options with a value from `allowed`.
struct Arguments {
    // Empty until the first argument that is neither an option nor an option's value.
    QString input;
    QString output;
    QStringList flags;
    // Stays empty without --route; dispatch then takes the route from the name of the input file.
    QString route;
    // The message for the first fault found, empty when the arguments can be used. When it is set,
    // the other fields may be only partly filled and must not be relied on.
    QString problem;
};

// Sorts the arguments in one pass that stops at the first fault. For build with "--chart a.csv -o
// a.hy3", index 0 goes to flags, 1 to input, and 2 takes index 3 along as the output. The branch
// order counts: known options are tried before isOption, which rejects whatever dashed argument is
// left.
Arguments parse(const QString &command, const QStringList &args, const QStringList &flags, bool takesOutput,
    bool takesRoute = false)
{
    Arguments a;
    for (int i = 0; i < args.size() && a.problem.isEmpty(); ++i) {
        const QString &arg = args.at(i);
        // A command that takes no output skips this branch, so check with -o ends in "unknown
        // option -o".
        if (takesOutput && (arg == QLatin1String("-o") || arg == QLatin1String("--output"))) {
            // A missing value and a second -o share one message. The value is taken as it stands,
            // even when it begins with a dash.
            if (i + 1 >= args.size() || !a.output.isEmpty())
                a.problem = QStringLiteral("%1 needs one output file after -o").arg(command);
            else
                a.output = args.at(++i);
        } else if (takesRoute && arg == QLatin1String("--route")) {
            // Unlike -o, a repeated --route is accepted and the last one wins.
            if (i + 1 >= args.size())
                a.problem = QStringLiteral("--route needs a route number");
            else
                a.route = args.at(++i);
        } else if (flags.contains(arg) && !a.flags.contains(arg)) {
            // Each flag is stored once; a repeated one does not get here and falls through to the
            // unknown option below.
            a.flags << arg;
        } else if (isOption(arg)) {
            a.problem = QStringLiteral("unknown option %1").arg(arg);
        } else if (a.input.isEmpty()) {
            a.input = arg;
        } else {
            a.problem = QStringLiteral("%1 takes one input file").arg(command);
        }
    }
    // The checks for missing arguments run only when the loop found no fault, so the first problem
    // is the one reported.
    if (a.problem.isEmpty() && a.input.isEmpty())
        a.problem = QStringLiteral("%1 needs an input file").arg(command);
    if (a.problem.isEmpty() && takesOutput && a.output.isEmpty())
        a.problem = QStringLiteral("%1 needs -o and an output file").arg(command);
    return a;
}

// Parses on its own rather than through parse(), because it has more options with values and rules
// on which of them go together. Those rules are checked after the loop, so the options may come in
// any order.
int gtfs(const QStringList &args)
{
    GtfsOptions o;
    // Takes the argument after option i and moves i onto it, so that the loop does not read the
    // value again as an argument. It fails when nothing follows or when the option already has a
    // value.
    const auto value = [&args](int &i, QString *out) {
        if (i + 1 >= args.size() || !out->isEmpty())
            return false;
        *out = args.at(++i);
        return true;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        bool ok = true;
        if (arg == QLatin1String("--list"))
            o.list = true;
        else if (arg == QLatin1String("--route"))
            ok = value(i, &o.route);
        else if (arg == QLatin1String("--trip"))
            ok = value(i, &o.trip);
        else if (arg == QLatin1String("--number"))
            ok = value(i, &o.number);
        else if (arg == QLatin1String("-o") || arg == QLatin1String("--output"))
            ok = value(i, &o.outputDir);
        else if (isOption(arg))
            return usageError(QStringLiteral("unknown option %1").arg(arg));
        else if (o.feed.isEmpty())
            o.feed = arg;
        else
            return usageError(QStringLiteral("gtfs takes one feed"));
        // Only value() clears ok. arg still refers to the option itself although i has moved on,
        // so the message names the option.
        if (!ok)
            return usageError(QStringLiteral("%1 needs one value").arg(arg));
    }
    if (o.feed.isEmpty())
        return usageError(QStringLiteral("gtfs needs a feed (.zip or folder)"));
    // True when both are given or neither is: with --list and --route it compares true with true,
    // with neither false with false. Exactly one of them passes.
    if (o.list == !o.route.isEmpty())
        return usageError(QStringLiteral("gtfs needs either --list or --route"));
    if (!o.route.isEmpty() && o.outputDir.isEmpty())
        return usageError(QStringLiteral("gtfs --route needs -o and an output folder"));
    // The listing covers the whole feed and writes no file, so options that belong to a single
    // route are refused rather than ignored.
    if (o.list && (!o.trip.isEmpty() || !o.number.isEmpty() || !o.outputDir.isEmpty()))
        return usageError(QStringLiteral("gtfs --list takes no other option"));
    return runGtfs(o);
}

// Matches the command name, parses its arguments by that command's rules and runs it only when
// parsing found no problem. The result is the exit status of the process.
int dispatch(const QString &command, const QStringList &args)
{
    const QString chartFlag = QStringLiteral("--chart");
    if (command == QLatin1String("dump")) {
        const Arguments a = parse(command, args, { chartFlag }, false);
        return a.problem.isEmpty() ? runDump(a.input, a.flags.contains(chartFlag)) : usageError(a.problem);
    }
    if (command == QLatin1String("build")) {
        const Arguments a = parse(command, args, { chartFlag }, true);
        return a.problem.isEmpty() ? runBuild(a.input, a.output, a.flags.contains(chartFlag))
                                   : usageError(a.problem);
    }
    if (command == QLatin1String("check")) {
        const Arguments a = parse(command, args, {}, false);
        return a.problem.isEmpty() ? runCheck(a.input) : usageError(a.problem);
    }
    if (command == QLatin1String("chart")) {
        // The only command that lets parse() accept --route; for the others it is an unknown
        // option.
        const Arguments a = parse(command, args, {}, true, true);
        if (!a.problem.isEmpty())
            return usageError(a.problem);
        return runChart(a.input, a.output, a.route.isEmpty() ? routeOfFareFile(a.input) : a.route);
    }
    if (command == QLatin1String("gtfs"))
        return gtfs(args);
    return usageError(QStringLiteral("unknown command %1").arg(command));
}

} // namespace

// Reads argv[1] directly, because the kind of application object has to be chosen before
// QCoreApplication::arguments() can be used.
int main(int argc, char *argv[])
{
    // Drawing a chart needs fonts, hence a GUI application; it never shows a
    // window, so it runs without a display.
    const bool drawing = argc > 1 && QByteArray(argv[1]) == "chart";
    // Has to happen before the QGuiApplication is constructed, which is when Qt picks its platform
    // plugin. A platform set by the user is kept.
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Held through the base class, so the rest of main is the same for both kinds. The object must
    // outlive the command that dispatch runs.
    std::unique_ptr<QCoreApplication> app = drawing ? std::make_unique<QGuiApplication>(argc, argv)
                                                    : std::make_unique<QCoreApplication>(argc, argv);
    // Drops the program name, so that args.at(0) is the command.
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = args.at(0);
    // Help that was asked for is a success: it goes to standard output and exits with 0, whereas
    // running without a command is a usage error.
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return console::kExitOk;
    }
    return dispatch(command, args.mid(1));
}
