#pragma once

struct OptionsModel;
class Form1;
class QWidget;

// Switches the panel to backlight state `n` (0 OFF, 1 ON1, 2 ON2): the
// state's panel picture, built-in or the user's file, and the state's
// ticket-number colour. A picture that cannot be loaded is reported in a
// message box over `messageParent` and leaves the picture as it was; the
// colour changes all the same. A user file that does not exist is no
// failure: the picture just stays.
void applyBacklight(int n, const OptionsModel &options, Form1 &panel, QWidget *messageParent);
