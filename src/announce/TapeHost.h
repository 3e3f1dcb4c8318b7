#pragma once

#include "core/value/Continuation.h"

#include <QString>
#include <functional>

struct OptionsModel;
class QWidget;

// Which way a data step goes: "データ戻し" or "データ送り".
enum class DataStep {
    Back = 0,
    Forward = 1,
};

// What the announcement module needs of the control panel that holds the
// tape group grpM_Tape and its buttons cmdTapeNext, cmdTapeBack, cmdTapeStop
// and cmdTapeSet.
struct TapeHost {

    virtual ~TapeHost() = default;

    virtual void setTapeGroupEnabled(bool enabled) = 0; // grpM_Tape
    virtual void setTapeButtonsEnabled(bool enabled) = 0; // the four buttons together
    virtual void setTapeCaption(const QString &caption) = 0; // grpM_Tape's caption
    // Why the last announcement file did not load, or empty after a good load.
    virtual void setTapeToolTip(const QString &toolTip) = 0;
    // A data step, with its own sound and display, as its button makes it;
    // `done` runs when it has finished.
    virtual void stepData(DataStep direction, Continuation done) = 0;
    virtual const OptionsModel &options() const = 0;
    // Owner of the voice settings dialog.
    virtual QWidget *dialogOwner() = 0;
};
