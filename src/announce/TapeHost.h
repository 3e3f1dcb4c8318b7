#pragma once

#include "core/value/Continuation.h"

#include <QString>
#include <functional>

struct OptionsModel;
class QWidget;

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
    // The data step of "データ送り" (1) / "データ戻し" (0), with its own sound
    // and display; `done` runs when it has finished.
    virtual void Command2_Click(int index, Continuation done) = 0;
    virtual const OptionsModel &options() const = 0;
    // Owner of the voice settings dialog.
    virtual QWidget *dialogOwner() = 0;
};
