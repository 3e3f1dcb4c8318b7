/*
 * Start-up steps that report on standard error through plain stdio, so haveDisplay can run before
 * a QApplication exists. Neither ends the program: haveDisplay leaves that to its caller through
 * its result.
 */
#include "reslib/ProgramStart.h"

#include "reslib/JapaneseDialogs.h"

#include <QtGlobal>
#include <cstdio>

namespace programstart {

bool haveDisplay(const char *program)
{
    // A variable set to an empty text counts as unset.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    std::fprintf(stderr,
        "%s: no display to show the windows on (DISPLAY and WAYLAND_DISPLAY are unset); "
        "start it on a desktop, or see --help for runs without windows\n",
        program);
    return false;
}

void speakJapanese(const char *program)
{
    QString missing;
    if (!useJapaneseDialogs(&missing))
        std::fprintf(stderr,
            "%s: %s is missing: the stock dialogs stay in English (Debian: qt6-translations-l10n)\n", program,
            qPrintable(missing));
}

} // namespace programstart
