#pragma once

#include <functional>

struct OptionsModel;
class Form1;
class QWidget;

// Applies the options to the panel: ticket-number labels (shown, laid out
// in their numbering style, coloured for `selectedBacklight`), the fare and
// clock cells' colours, the stop-name display's colours, font option and
// boldness, and last the backlight again through `option4Click`, which puts
// up the state's panel picture. `selectedBacklight` is the control panel's
// backlight button, 0 OFF, 1 ON1, 2 ON2, or -1 when none is selected.
void SetProp(const OptionsModel &options, Form1 &panel, int selectedBacklight,
    const std::function<void(int)> &option4Click, QWidget *messageParent = nullptr);
