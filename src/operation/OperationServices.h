#pragma once

#include "core/value/Continuation.h"

#include <QDateTime>
#include <QString>
#include <functional>

// What the control panel asks of the other subsystems. The program wires the
// real sound player, announcement module and dialogs in; tests wire fakes.
struct OperationServices {

    // Plays a sound file on a channel; `then` runs when the call is over
    // (for a synchronous sound: after it has ended, plus `waitMs`).
    std::function<void(const QString &file, const QString &alias, bool wait, int waitMs, Continuation then)>
        PlaySoundFile;
    // Loads the route's announcement file and enables the tape buttons.
    std::function<void(const QString &folder, const QString &routeName)> LoadTapeData;
    // True when the speech engine exists.
    std::function<bool()> SpeechEnabled;
    // Shows the options dialog; `then` runs after its "OK" has applied them.
    std::function<void(Continuation then)> showOptions;
    // Shows the version box.
    std::function<void()> showVersion;
    // The clock of dates and times on tickets; the system's when unset.
    std::function<QDateTime()> clock;
    // The shutdown steps after the operator confirmed the exit.
    std::function<void()> shutdown;
};
