/*
 * Puts six option pages and their page buttons over one shared options model, with one page
 * visible at a time. The pages write changes to the model as they are made, so the "OK" path only
 * hands the model on: the applier first, then the preview host, then the dialog closes and the
 * stored callback runs. Scripted access finds the same controls by object name and goes through
 * their ordinary signals.
 */
#include "options/frmOption.h"

#include "core/options/OptionsModel.h"
#include "core/settings/SettingsRecords.h"
#include "core/text/Fonts.h"
#include "options/ChimeiPage.h"
#include "options/ColorButton.h"
#include "options/DigitPage.h"
#include "options/FolderPage.h"
#include "options/OptionChoosers.h"
#include "options/OptionControls.h"
#include "options/PanelApplier.h"
#include "options/PanelPage.h"
#include "options/PreviewPage.h"
#include "options/SoundPage.h"
#include "options/TicketPreviewHost.h"
#include "options/WrapButton.h"
#include "reslib/Interaction.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <utility>

using namespace optioncontrols;

namespace {
// At 96 dpi a pixel is 15 twips, which makes the dialog 638 by 374 pixels.
constexpr int kWidth = 9570; // twips
constexpr int kHeight = 5610;
constexpr OleColor kBackground = 0xC0C0C0;
constexpr OleColor kGrayText = 0x808080; // disabled captions, readable on the grey
constexpr double kFontSize = 9; // points
// These tops replace the 0 in kPageButton. The second button ends at 900 + 833 = 1733, 7 twips
// above the third at 1740.
constexpr int kPageButtonTop[frmOption::kPageCount] = { 45, 900, 1740, 2580, 3420, 4260 };
constexpr TwipsRect kPageButton { 90, 0, 1250, 833 };
} // namespace

frmOption::frmOption(OptionsModel &model, PanelApplier &applier, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , model_(model)
    , choosers_(std::make_unique<OptionChoosers>(this, &settingsRecords().customColors))
    , applier_(applier)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    setFixedSize(twips::toPixels(kWidth), twips::toPixels(kHeight));
    setFont(fonts::designFont(QStringLiteral("ＭＳ Ｐゴシック"), kFontSize));
    QPalette background = palette();
    background.setColor(QPalette::Window, olecolor::toQColor(kBackground));
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        background.setColor(QPalette::Disabled, role, olecolor::toQColor(kGrayText));
    setPalette(background);
    setAutoFillBackground(true);

    // The ideographic spaces make the captions break where the device's do.
    const QString captions[kPageCount] = {
        QStringLiteral("運賃データと　放送用データ"),
        QStringLiteral("パネルと整理券番号表示"),
        QStringLiteral("デジタル部品と情報用数字"),
        QStringLiteral("停名の設定"),
        QStringLiteral("サウンド"),
        QStringLiteral("　　整理券　　　プレビュー"),
    };
    for (int i = 0; i < kPageCount; ++i) {
        option1_[i] = new WrapButton(captions[i], this);
        option1_[i]->setObjectName(indexedName("Option1", i));
        place(option1_[i], { kPageButton.left, kPageButtonTop[i], kPageButton.width, kPageButton.height });
    }
    // Exclusive, so selecting one button also makes the previous one emit toggled(false).
    exclusiveGroup(this, { option1_[0], option1_[1], option1_[2], option1_[3], option1_[4], option1_[5] });
    folders_ = new FolderPage(model_, *choosers_, this);
    panelPage_ = new PanelPage(model_, *choosers_, this);
    digits_ = new DigitPage(model_, *choosers_, this);
    chimei_ = new ChimeiPage(model_, *choosers_, this);
    sounds_ = new SoundPage(model_, *choosers_, this);
    preview_ = new PreviewPage(model_, *choosers_, this);
    // Must keep the order of the captions above: one index picks both the button and its page.
    pages_ = { folders_, panelPage_, digits_, chimei_, sounds_, preview_ };
    auto *ok = button(this, QStringLiteral("Command4"), QStringLiteral("OK"), { 7995, 5145, 1380, 375 });

    option1_[0]->setChecked(true);
    // Called by hand because the toggled signals are connected only below; it hides the other five
    // pages before the dialog is first shown.
    Option1_Click(0);
    for (int i = 0; i < kPageCount; ++i)
        connect(option1_[i], &QPushButton::toggled, this, [this, i](bool on) {
            // Going from page 0 to page 3 emits toggled twice; only the newly selected button may
            // switch the page.
            if (on)
                Option1_Click(i);
        });
    connect(ok, &QPushButton::clicked, this, [this] { Command4_Click(); });
    fitCaptions(this);

    syncFromModel();
    applier_.attachDialog(this);
}

frmOption::~frmOption()
{
    // Done here, while the pages still exist: Qt deletes child widgets later, in the base
    // destructor. The applier has to outlive the dialog.
    applier_.attachDialog(nullptr);
}

void frmOption::setPreviewHost(TicketPreviewHost *host)
{
    previewHost_ = host;
    preview_->setPreviewHost(host);
}

void frmOption::setSampleFolder(const QString &folder)
{
    preview_->setSampleFolder(folder);
}

int frmOption::SetPlgin(const QString &path)
{
    return preview_->SetPlgin(path);
}

void frmOption::setCustomColors(CustomColorTable *customColors)
{
    choosers_->setCustomColors(customColors);
}

void frmOption::syncFromModel()
{
    // In the order the settings restore them, so the dependent controls
    // follow the way they would for the operator's clicks.
    folders_->syncFromModel();
    panelPage_->syncFromModel();
    digits_->syncFromModel();
    chimei_->syncFromModel();
    sounds_->syncFromModel();
    preview_->syncFromModel();
}

void frmOption::showModal(std::function<void()> afterOk)
{
    // Stored before the branch, since a headless answer can reach Command4_Click before exec
    // returns.
    afterOk_ = std::move(afterOk);
    if (interaction::isHeadless()) {
        // Answered at once, as "OK" would be.
        interaction::exec(*this);
        return;
    }
    // Qt applies a modality change only to a hidden window, so this precedes show(). The call
    // returns at once; the result arrives through afterOk.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

bool frmOption::press(const QString &objectName)
{
    auto *button = findChild<QAbstractButton *>(objectName);
    // Controls on hidden pages are reached too, because isEnabled() does not depend on visibility.
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

bool frmOption::setValue(const QString &objectName, const QVariant &value)
{
    QWidget *widget = findChild<QWidget *>(objectName);
    if (!widget || !widget->isEnabled())
        return false;
    if (auto *text = qobject_cast<QLineEdit *>(widget)) {
        text->setText(value.toString());
        return true;
    }
    if (auto *list = qobject_cast<QComboBox *>(widget)) {
        const int index = value.toInt();
        // With three entries, -1 to 2 are accepted; -1 clears the selection.
        if (index < -1 || index >= list->count())
            return false;
        list->setCurrentIndex(index);
        return true;
    }
    if (auto *color = qobject_cast<ColorButton *>(widget)) {
        color->setColor(OleColor(value.toUInt()));
        return true;
    }
    // Must come before the general button case: a check box is a checkable button too, and that
    // case refuses to clear.
    if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        check->setChecked(value.toInt() != 0);
        return true;
    }
    auto *option = qobject_cast<QAbstractButton *>(widget);
    if (option && option->isCheckable()) {
        // An option button, plain or button-look: selecting deselects the
        // others of its group; it cannot be cleared on its own.
        if (!value.toBool())
            return false;
        option->setChecked(true);
        return true;
    }
    return false;
}

QString frmOption::GetPathString() const
{
    return choosers_->GetPathString();
}

void frmOption::GetBtnColor(ColorButton *button) const
{
    choosers_->GetBtnColor(button);
}

void frmOption::SetProp()
{
    applier_.applyOptions();
}

// The index is not checked and must be 0 to 5.
void frmOption::Option1_Click(int index)
{
    // The chosen page goes in front; the others are hidden behind it, out of
    // the keyboard's way.
    pages_[index]->raise();
    for (int i = 0; i < kPageCount; ++i)
        pages_[i]->setVisible(i == index);
}

void frmOption::Command4_Click()
{
    SetProp();
    if (previewHost_)
        previewHost_->previewOptionsApplied();
    // Calling accept() here would re-enter this method without end, as the override leads back to
    // it.
    QDialog::done(QDialog::Accepted);
    // Emptied before it runs, so the callback may call showModal again with a new one, and a later
    // "OK" does not repeat the old one.
    if (auto afterOk = std::exchange(afterOk_, {}))
        afterOk();
}

void frmOption::accept()
{
    Command4_Click();
}

void frmOption::reject()
{
}

void frmOption::closeEvent(QCloseEvent *event)
{
    // An ignored close event keeps the window open, and close() returns false to its caller.
    event->ignore();
}
