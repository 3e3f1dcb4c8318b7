#pragma once

#include <functional>

struct OptionsModel;
class Form1;
class frmOption;
class QWidget;

// The control panel's backlight buttons, as the applier reads them.
class BacklightButtons {
public:
    // 0 OFF, 1 ON1, 2 ON2, or -1 when none is selected.
    virtual int selectedBacklight() const = 0;

protected:
    ~BacklightButtons() = default;
};

// The one object that puts the options on the panel window: what "OK" of
// the options dialog does, what a backlight button does, and what the
// model defaults and the settings file end with. The program makes one and
// hands it to the control panel, the options dialog and the settings loader.
class PanelApplier {
public:
    PanelApplier(const OptionsModel &options, Form1 &panel);
    virtual ~PanelApplier() = default;
    PanelApplier(const PanelApplier &) = delete;
    PanelApplier &operator=(const PanelApplier &) = delete;

    // The backlight buttons the options follow (none: OFF is taken) and the
    // owner of the message boxes.
    void attachControlPanel(const BacklightButtons *buttons, QWidget *messageParent);
    // The options dialog, once it exists, so that it can follow the model.
    void attachDialog(frmOption *dialog);

    // The options dialog shows the model's values, with the consequences of
    // the clicks that would set them; nothing while there is no dialog.
    // Virtual, like the two below, so that tests can watch the order.
    virtual void syncDialog();

    // Applies the options: ticket-number labels (shown, laid out in their
    // numbering style, coloured for the selected backlight, black with none
    // selected), the fare and clock cells' colours, the stop-name display's
    // colours, font option and boldness, and last the selected backlight
    // again (ON2 with none selected), which puts up its panel picture.
    virtual void applyOptions();

    // Switches the panel to backlight state `index` (0 OFF, 1 ON1, 2 ON2):
    // the state's panel picture, built-in or the user's file, and the
    // state's ticket-number colour. A picture that cannot be loaded is
    // reported and leaves the picture as it was; the colour changes all the
    // same. A user file that does not exist is no failure: the picture just
    // stays. Other indexes change nothing.
    virtual void applyBacklight(int index);

    // The selected backlight put up again.
    void reapplyBacklight();

    // Runs at the end of every applyOptions, for what shows on the panel
    // beside the options (the pages of the fare cells).
    void setAfterApply(std::function<void()> afterApply) { afterApply_ = std::move(afterApply); }

private:
    int selectedBacklight() const;

    const OptionsModel &options_;
    Form1 &panel_;
    const BacklightButtons *buttons_ = nullptr;
    QWidget *messageParent_ = nullptr;
    frmOption *dialog_ = nullptr;
    std::function<void()> afterApply_;
};
