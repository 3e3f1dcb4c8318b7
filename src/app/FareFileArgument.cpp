/*
 * Turns a fare file named on the command line into folder settings and key presses in the parsed
 * CommandLine, making each refusal before the first field is changed.
 */
#include "app/FareFileArgument.h"

#include "core/fare/FareFileName.h"
#include "core/tape/TapeFileLocator.h"

#include <QFileInfo>

namespace {

const char kKeypadFront[] = "Frame1(0)"; // lowers the digit lists
const char kRouteKey[] = "CommandButton1(10)"; // 系統
const char kSectionKey[] = "CommandButton1(11)"; // 区間
const char kResetKey[] = "Command1(1)"; // リセット

QString digitKey(QChar digit)
{
    return QStringLiteral("CommandButton1(%1)").arg(digit);
}

} // namespace

Result<void> applyFareFile(CommandLine &cl)
{
    if (cl.fareFile.isEmpty())
        return {};
    // The flag is set further down, so a second call on the same CommandLine would fail here.
    if (cl.fareDirGiven)
        return Failure { QStringLiteral("%1: give either a fare file or --fare-dir").arg(cl.fareFile) };
    const QFileInfo file(cl.fareFile);
    const QString route = routeOfFareFile(cl.fareFile);
    if (route.isEmpty())
        return Failure {
            QStringLiteral("%1: the name is no route number (1 to 99999 followed by .hy3)").arg(cl.fareFile)
        };
    const QString folder = file.absolutePath() + QLatin1Char('/');
    cl.fareDir = folder;
    cl.fareDirGiven = true;
    cl.fareDirForRunOnly = true;
    if (!cl.tapeDirGiven && !tape::locateFile(folder, route).isEmpty()) {
        cl.tapeDir = folder;
        cl.tapeDirGiven = true;
        cl.tapeDirForRunOnly = true;
    }

    // Route "12" gives Frame1(0), CommandButton1(10), CommandButton1(1), CommandButton1(2),
    // CommandButton1(11), CommandButton1(1), Command1(1).
    QStringList keys { QLatin1String(kKeypadFront), QLatin1String(kRouteKey) };
    for (const QChar digit : route)
        keys << digitKey(digit);
    keys << QLatin1String(kSectionKey) << digitKey(QLatin1Char('1')) << QLatin1String(kResetKey);
    // Put in front, so that the user's own presses find the route already set.
    cl.presses = keys + cl.presses;
    return {};
}
