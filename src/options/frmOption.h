#pragma once

#include "reslib/ColorChooser.h"

#include <QDialog>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

struct OptionsModel;
class OptionChoosers;
class PanelApplier;
class FolderPage;
class PanelPage;
class DigitPage;
class ChimeiPage;
class SoundPage;
class PreviewPage;
class ColorButton;
class WrapButton;
class TicketPreviewHost;

// The options dialog "オプション": six pages of options, chosen by the page
// buttons on the left, and "OK", which applies them to the panel and hides
// the dialog. It has no close box and no cancel: whatever the operator
// changed stays changed. Its controls edit the options model directly.
class frmOption : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPageCount = 6;

    // Builds the dialog hidden, with what its load does on the device: the
    // number lists and the style list filled with their first entry chosen,
    // the preview cell at size 0 showing 123, the fixed date from the model
    // (today's unless restored); then every control takes the model's value.
    // "OK" applies the options through `applier`, which the dialog tells
    // that it exists.
    frmOption(OptionsModel &model, PanelApplier &applier, QWidget *parent = nullptr);
    ~frmOption() override;

    OptionsModel &model() { return model_; }

    // The control panel's preview area, which loading a plug-in changes.
    void setPreviewHost(TicketPreviewHost *host);
    // The folder of the sample plug-ins, where the plug-in chooser opens
    // while none is set.
    void setSampleFolder(const QString &folder);
    // Loads the plug-in at `path` into page 5 and the preview area; non-zero
    // when it is usable. Reports nothing.
    int SetPlgin(const QString &path);
    // The operator's custom colours, shared by every colour chooser.
    void setCustomColors(CustomColorTable *customColors);

    // Sets every control from the model, with the consequences of a click on
    // each check box and option button set.
    void syncFromModel();

    // Shows the dialog modally; `afterOk` runs once "OK" has applied the
    // options and hidden it.
    void showModal(std::function<void()> afterOk);

    // Scripting and tests: click the control named `objectName`, or set its
    // value (a text box's text, a list's index, a check box's or option
    // button's state, a colour button's colour as 0x00BBGGRR). Like the
    // operator, neither reaches a disabled control. False when refused.
    bool press(const QString &objectName);
    bool setValue(const QString &objectName, const QVariant &value);

    // The public methods of the dialog.
    QString GetPathString() const;
    void GetBtnColor(ColorButton *button) const;
    void SetProp();

    // Handlers.
    void Option1_Click(int index);
    void Command4_Click();

    FolderPage *folderPage() const { return folders_; }
    PanelPage *panelPage() const { return panelPage_; }
    DigitPage *digitPage() const { return digits_; }
    ChimeiPage *chimeiPage() const { return chimei_; }
    SoundPage *soundPage() const { return sounds_; }
    PreviewPage *previewPage() const { return preview_; }

public slots:
    // "OK" is the only way out: Esc and the window system's close do nothing.
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    OptionsModel &model_;
    std::unique_ptr<OptionChoosers> choosers_;
    PanelApplier &applier_;
    std::function<void()> afterOk_;

    std::array<WrapButton *, kPageCount> option1_ {};
    std::array<QWidget *, kPageCount> pages_ {};
    FolderPage *folders_ = nullptr;
    PanelPage *panelPage_ = nullptr;
    DigitPage *digits_ = nullptr;
    ChimeiPage *chimei_ = nullptr;
    SoundPage *sounds_ = nullptr;
    PreviewPage *preview_ = nullptr;
    TicketPreviewHost *previewHost_ = nullptr;
};
