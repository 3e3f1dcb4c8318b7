#pragma once

struct OptionsModel;
class Form1;
class PanelApplier;

// The model's start-up defaults for the ticket-number display and the panel
// pictures, then applied to the panel:
// 1. the ticket numbers are shown;
// 2. their colours for OFF, ON1 and ON2 are white, 0xC0FFC0 and 0x80C0FF;
//    the options dialog shows the new values, with the consequences of
//    their clicks, before they are applied;
// 3. the panel shows its built-in picture, which also becomes the built-in
//    picture of ON1 and ON2: this model has one picture for all three;
// 4. the options are applied.
void SetModelDefaults(OptionsModel &options, Form1 &panel, PanelApplier &applier);
