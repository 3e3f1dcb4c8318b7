#pragma once

#include <functional>

struct OptionsModel;
class Form1;

// The model's start-up defaults for the ticket-number display and the panel
// pictures, then applied to the panel:
// 1. the ticket numbers are shown;
// 2. their colours for OFF, ON1 and ON2 are white, 0xC0FFC0 and 0x80C0FF;
// 3. the panel shows its built-in picture, which also becomes the built-in
//    picture of ON1 and ON2: this model has one picture for all three;
// 4. `setProp` applies the options.
// `optionsChanged` lets the options dialog show the new values, with the
// consequences of their clicks, before they are applied.
void SetModelDefaults(OptionsModel &options, Form1 &panel, const std::function<void()> &optionsChanged,
    const std::function<void()> &setProp);
