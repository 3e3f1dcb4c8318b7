#pragma once

// What the simulator and the fare editor both do as they start, so that they
// start alike: the check for a display before the QApplication is made, and
// the Japanese stock dialogs after.
namespace programstart {

// For a run that shows windows, before the QApplication: false, after one
// line on standard error naming `program`, when there is no display to show
// them on (DISPLAY and WAYLAND_DISPLAY unset and no Qt platform chosen),
// where Qt would abort with a page of advice about plug-ins.
bool haveDisplay(const char *program);

// After the QApplication: the stock dialogs and buttons speak Japanese
// (useJapaneseDialogs); one line on standard error when Qt's translations
// are missing and they stay in English.
void speakJapanese(const char *program);

} // namespace programstart
