/*
 * Lets the operator set the ticket-number display and the panel picture of each backlight state,
 * writing changes straight into the options model. Signals from the controls store the new values,
 * and the click methods then show, hide or enable the frames that depend on them. Choosers never
 * write the model themselves: they change a button or text box, whose change signal does it. In
 * the constructor, starting values are set before the signals are connected, so building the page
 * leaves the model alone; syncFromModel brings the model's values in later.
 */
#include "options/PanelPage.h"

#include "core/options/OptionsModel.h"
#include "options/AddComboItem.h"
#include "options/ColorButton.h"
#include "options/OptionChoosers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace optioncontrols;

namespace {
// The design's colours of the ticket numbers, before the model's defaults.
constexpr std::array<OleColor, 3> kDesignTicketColors { 0x008000, 0x00C000, 0xC0FFC0 };
// The lowest byte of the colour is red, the next green, the third blue: 0x00FFFF is red 255, green
// 255, blue 0.
constexpr OleColor kYellowBand = 0x00FFFF;
} // namespace

PanelPage::PanelPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent)
    : OptionPage(1, QStringLiteral("パネルと整理券番号表示"), model, choosers, parent)
{
    buildTicketNumbers();
    buildPictures();
}

void PanelPage::buildTicketNumbers()
{
    frame3_ = frame(this, QStringLiteral("Frame3"), QString(), { 135, 300, 3495, 3885 });
    // Matches the check box below, which starts unchecked; Check1_Click keeps the two in step from
    // then on.
    frame3_->setEnabled(false);
    // The check box sits on the frame's edge; it is not inside the frame, so
    // disabling the frame leaves it usable.
    check1_ = checkBox(this, QStringLiteral("Check1"), QStringLiteral("整理券番号自動表示機能を使用"),
        { 285, 315, 2835, 210 });

    label(frame3_, QStringLiteral("Label15"),
        QStringLiteral(
            "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
        { 105, 300, 3255, 570 });
    label(frame3_, indexedName("Label4", 1), QStringLiteral("整理券番号のバックライトカラー(文字色)"),
        { 150, 990, 3150, 255 });
    label(frame3_, indexedName("Label4", 2), QStringLiteral("OFF："), { 255, 1260, 480, 255 });
    command5_[0] = colorButton(frame3_, indexedName("Command5", 0), { 165, 1455, 960, 270 });
    label(frame3_, indexedName("Label4", 3), QStringLiteral("ON1："), { 1245, 1275, 480, 255 });
    command5_[1] = colorButton(frame3_, indexedName("Command5", 1), { 1215, 1455, 960, 270 });
    label(frame3_, indexedName("Label4", 4), QStringLiteral("ON2："), { 2310, 1275, 480, 255 });
    command5_[2] = colorButton(frame3_, indexedName("Command5", 2), { 2250, 1455, 960, 270 });
    label(frame3_, indexedName("Label4", 5), QStringLiteral("整理券番号表示設定"), { 105, 1845, 1965, 225 });
    combo2_ = dropDownList(frame3_, QStringLiteral("Combo2"), { 135, 2130, 3270, 300 });
    // Comes before currentIndexChanged is connected, so index changes while the list is filled do
    // not overwrite the model's numbering style.
    AddComboItem(combo2_);
    check2_ = checkBox(frame3_, QStringLiteral("Check2"), QStringLiteral("数字が1桁の番号は頭に0を付け足す"),
        { 165, 2670, 3210, 210 });

    for (int i = 0; i < 3; ++i) {
        // Set before colorChanged is connected, so the design's colours appear on the buttons
        // without replacing those in the model.
        command5_[i]->setColor(kDesignTicketColors[i]);
        connect(command5_[i], &ColorButton::clicked, this, [this, i] { Command5_Click(i); });
        // The only way a picked colour gets into the model: the click opens the chooser, the
        // chooser's result is set on the button, and this handler stores it.
        connect(command5_[i], &ColorButton::colorChanged, this,
            [this, i](OleColor c) { model_.ticketNumberColors[i] = c; });
    }
    connect(check1_, &QCheckBox::toggled, this, [this](bool on) {
        // The model is written first, then the frame follows the box.
        model_.showTicketNumbers = on ? 1 : 0;
        Check1_Click();
    });
    connect(combo2_, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this](int index) { model_.numberingStyle = index; });
    connect(check2_, &QCheckBox::toggled, this, [this](bool on) { model_.leadingZero = on ? 1 : 0; });
}

void PanelPage::buildPictures()
{
    frame4_ = frame(this, QStringLiteral("Frame4"), QStringLiteral("本体パネル"), { 3720, 285, 4185, 3900 });
    autoPanels_ = optionButton(frame4_, indexedName("Option3", 0),
        QStringLiteral("内蔵しているパネルを自動で割り当てる"), { 210, 225, 3420, 195 });
    individualPanels_ = optionButton(
        frame4_, indexedName("Option3", 1), QStringLiteral("個別に設定する"), { 210, 510, 1560, 195 });
    exclusiveGroup(this, { autoPanels_, individualPanels_ });
    // Done before bindGroup, so this starting choice is not written to the model.
    autoPanels_->setChecked(true);

    // The first two numbers are the Option3 indexes of the built-in and the user button. They
    // follow no common step (7 and 6, 3 and 2, 4 and 5), so each state gives its own pair.
    buildPictureFrame(0,
        { 7, 6, "バックライトOFF時の画像：", { 150, 840, 3915, 885 }, { 225, 225, 1020, 195 },
            { 1635, 225, 1560, 195 }, { 105, 480, 3225, 285 }, { 3405, 465, 420, 300 } });
    buildPictureFrame(1,
        { 3, 2, "ON1の画像：", { 150, 1815, 3915, 945 }, { 240, 270, 780, 195 }, { 1650, 270, 1560, 195 },
            { 105, 510, 3255, 285 }, { 3420, 495, 420, 300 } });
    buildPictureFrame(2,
        { 4, 5, "ON2の画像：", { 150, 2880, 3930, 900 }, { 255, 240, 780, 195 }, { 1650, 225, 1875, 195 },
            { 105, 480, 3240, 285 }, { 3405, 480, 420, 300 } });

    // The yellow band lies behind the first line of the note.
    auto *band = label(this, QStringLiteral("Label12"), QString(), { 420, 4305, 5040, 195 });
    // A label does not normally paint its background; without this the palette colour set below
    // would not show.
    band->setAutoFillBackground(true);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, olecolor::toQColor(kYellowBand));
    band->setPalette(bandPalette);
    // Created after the band, because later siblings are stacked above earlier ones; the other way
    // round the band would cover the first line.
    label(this, indexedName("Label5", 1),
        QStringLiteral(
            "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分（"
            "右"
            "・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますので"
            "ご注意ください。"),
        { 270, 4320, 7470, 525 });

    bindGroup(this, { autoPanels_, individualPanels_ }, model_.panelAssignment);
    // Both buttons are watched, since selectMember can clear one without checking the other. A
    // normal switch therefore runs Option3_Click twice, which does no harm because it only reads
    // the present state.
    connect(individualPanels_, &QRadioButton::toggled, this, [this] { Option3_Click(); });
    connect(autoPanels_, &QRadioButton::toggled, this, [this] { Option3_Click(); });
}

void PanelPage::buildPictureFrame(int state, const PictureFrame &design)
{
    auto *f = frame(frame4_, indexedName("Frame6", state), QString::fromUtf8(design.caption), design.frame);
    // Starts hidden because the automatic assignment is checked at first; Option3_Click shows the
    // frame when that changes.
    f->setVisible(false);
    f->setEnabled(false);
    frame6_[state] = f;
    builtIn_[state] = optionButton(
        f, indexedName("Option3", design.builtInIndex), QStringLiteral("内蔵"), design.builtIn);
    user_[state] = optionButton(
        f, indexedName("Option3", design.userIndex), QStringLiteral("ユーザーパネル"), design.user);
    // Each state has a group of its own, so choosing a user picture for ON1 leaves the choices for
    // OFF and ON2 alone.
    exclusiveGroup(this, { builtIn_[state], user_[state] });
    builtIn_[state]->setChecked(true);
    txtSelectPanel_[state] = textBox(f, indexedName("txtSelectPanel", state), design.text);
    auto *choose = button(f, indexedName("Command6", state), QStringLiteral("..."), design.button);

    // The binding keeps a reference to this one element, so the model must outlive the page and
    // the element must stay in place.
    bindGroup(this, { builtIn_[state], user_[state] }, model_.panelPicture[std::size_t(state)]);
    connect(user_[state], &QRadioButton::toggled, this, [this] { Option3_Click(); });
    connect(builtIn_[state], &QRadioButton::toggled, this, [this] { Option3_Click(); });
    // Typed and chosen paths both arrive here; typing stores the text after every change, whether
    // or not it names a file yet.
    connect(txtSelectPanel_[state], &QLineEdit::textChanged, this,
        [this, state](const QString &t) { model_.panelFiles[state] = t; });
    connect(choose, &QPushButton::clicked, this, [this, state] { Command6_Click(state); });
}

void PanelPage::syncFromModel()
{
    // The setters below may fire the page's own handlers while the values are loaded. Those
    // handlers write back what was just read, a flag coming back as 0 or 1.
    check1_->setChecked(model_.showTicketNumbers != 0);
    for (int i = 0; i < 3; ++i)
        command5_[i]->setColor(model_.ticketNumberColors[i]);
    combo2_->setCurrentIndex(model_.numberingStyle);
    check2_->setChecked(model_.leadingZero != 0);
    // A stored -1 leaves both buttons unselected, which setChecked alone could not bring about.
    selectMember({ autoPanels_, individualPanels_ }, model_.panelAssignment);
    for (std::size_t i = 0; i < 3; ++i)
        selectMember({ builtIn_[i], user_[i] }, model_.panelPicture[i]);
    for (int i = 0; i < 3; ++i)
        txtSelectPanel_[i]->setText(model_.panelFiles[i]);
    // Called explicitly because setChecked sends no signal when the state is already right, and
    // the frames must match the model in that case too.
    Check1_Click();
    Option3_Click();
}

void PanelPage::Check1_Click()
{
    // Disabling the frame disables every control inside it, so the colours, the list and the
    // leading-zero box need no handling of their own.
    frame3_->setEnabled(check1_->isChecked());
}

void PanelPage::Option3_Click()
{
    // Asks whether the automatic choice is off, not whether the individual one is on. With neither
    // selected, as after syncing -1, the three frames are shown as well.
    const bool individual = !autoPanels_->isChecked();
    for (QGroupBox *f : frame6_) {
        f->setEnabled(individual);
        f->setVisible(individual);
    }
}

void PanelPage::Command5_Click(int index)
{
    choosers_.GetBtnColor(command5_[index]);
}

void PanelPage::Command6_Click(int index)
{
    // The filters go in pairs, a caption followed by its pattern. The present text is the starting
    // point, even if the operator typed it.
    const QString path = choosers_.chooseFile(
        { QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp"), QStringLiteral("GIF画像(*.gif)"),
            QStringLiteral("*.gif"), QStringLiteral("JPEG画像(*.jpg)"), QStringLiteral("*.jpg") },
        QStringLiteral("パネル画像の選択"), txtSelectPanel_[index]->text());
    // An empty path means cancelled and keeps the old text; otherwise setText triggers
    // textChanged, which stores the path for this state.
    if (!path.isEmpty())
        txtSelectPanel_[index]->setText(path);
}
