#pragma once

#include "reslib/DigitSetupDialog.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `drive` on the digit setup dialog once it is shown modally. When it is
// not shown, whatever is modal is closed, so the test ends and fails.
inline void whenSetupDialogShown(const std::function<void(DigitSetupDialog &)> &drive)
{
    QTimer::singleShot(0, [drive] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<DigitSetupDialog *>(w); dialog && dialog->isVisible()) {
                drive(*dialog);
                return;
            }
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
}
