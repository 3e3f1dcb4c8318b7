// michikaze-fare: turns fare data files (.hy3) into editable CSV and back.

#include "BuildCommand.h"
#include "Console.h"
#include "DumpCommand.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

const char kUsage[] = "Usage:\n"
                      "  michikaze-fare dump FILE.hy3\n"
                      "  michikaze-fare build FILE.csv -o FILE.hy3\n"
                      "  michikaze-fare --help\n";

const char kHelp[] = "\n"
                     "dump   prints the fare data file as CSV (UTF-8) on standard output.\n"
                     "build  writes a fare data file from CSV; on any error it names the line and\n"
                     "       column, writes nothing and exits with 1.\n"
                     "\n"
                     "The CSV has one stop per line, in travelling order, and 152 fields per line:\n"
                     "the stop name, the stop's ticket number (整理券番号), then the fares for ticket\n"
                     "numbers 1 to 150, whole numbers from -32768 to 32767. Columns count from 1 in\n"
                     "that order. A name holding a comma or a double quote is put in double quotes,\n"
                     "with \"\" for a quote inside. In a name, \\\\ is a backslash and \\xNN the byte\n"
                     "with hex value NN: dump writes every byte of a name that does not come back\n"
                     "unchanged through Unicode that way, so build of dump gives the same bytes.\n"
                     "At most 301 stops.\n"
                     "\n"
                     "A damaged file (one that ends inside its records) is dumped as the simulator\n"
                     "reads it, missing fields empty or 0, with a warning on standard error.\n"
                     "\n"
                     "Exit status: 0 done, 1 a file could not be read or written or the CSV has\n"
                     "errors, 2 wrong usage.\n";

int usageError(const QString &problem)
{
    console::message(problem);
    std::fputs(kUsage, stderr);
    return console::kExitUsage;
}

bool isOption(const QString &arg)
{
    return arg.startsWith(QLatin1Char('-')) && arg.size() > 1;
}

int build(const QStringList &args)
{
    QString source;
    QString target;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            if (i + 1 >= args.size() || !target.isEmpty())
                return usageError(QStringLiteral("build needs one output file after -o"));
            target = args.at(++i);
        } else if (isOption(arg)) {
            return usageError(QStringLiteral("unknown option %1").arg(arg));
        } else if (source.isEmpty()) {
            source = arg;
        } else {
            return usageError(QStringLiteral("build takes one CSV file"));
        }
    }
    if (source.isEmpty() || target.isEmpty())
        return usageError(QStringLiteral("build needs a CSV file and -o FILE.hy3"));
    return runBuild(source, target);
}

int dump(const QStringList &args)
{
    if (args.size() != 1 || isOption(args.at(0)))
        return usageError(QStringLiteral("dump takes one .hy3 file"));
    return runDump(args.at(0));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = args.at(0);
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return console::kExitOk;
    }
    if (command == QLatin1String("dump"))
        return dump(args.mid(1));
    if (command == QLatin1String("build"))
        return build(args.mid(1));
    return usageError(QStringLiteral("unknown command %1").arg(command));
}
