/*
 * Builds a page of sound-file boxes and keeps each in step with one entry of the model's
 * soundFiles. A box's textChanged signal is the way into the model, whether the text was typed,
 * picked with a "..." button or set by syncFromModel. Two groups of boxes occupy one rectangle,
 * and the pair of Option5 buttons decides which is visible.
 */
#include "options/SoundPage.h"

#include "core/options/OptionsModel.h"
#include "options/InlineCaption.h"
#include "options/OptionChoosers.h"
#include "options/OptionControls.h"
#include "options/WrapButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace optioncontrols;

// One captioned row for buildSound. The label number is kept apart from the sound number, as the
// two series differ: sound 8 goes with Label1(3).
struct SoundRow {
    int labelIndex; // Label1(labelIndex) names the row
    const char *caption;
    TwipsRect label;
    TwipsRect text;
    TwipsRect button;
};

namespace {
constexpr int kDataColumns = 150;
constexpr int kCaptionMargin = 1; // pixels of blank past the list's right edge
} // namespace

SoundPage::SoundPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent)
    : OptionPage(4, QStringLiteral("サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"),
        model, choosers, parent)
{
    buildSound(this, 0,
        { 0, "系統設定時のサウンド：", { 225, 315, 1815, 270 }, { 2070, 285, 5385, 285 },
            { 7500, 270, 435, 330 } });
    buildSound(this, 1,
        { 1, "リセット時のサウンド：", { 255, 720, 1815, 270 }, { 2070, 675, 5385, 285 },
            { 7500, 660, 435, 330 } });

    option5_[1] = new WrapButton(QStringLiteral("送り・戻し時のサウンド..."), this);
    option5_[1]->setObjectName(indexedName("Option5", 1));
    place(option5_[1], { 210, 1080, 2655, 375 });
    option5_[0] = new WrapButton(QStringLiteral("放送前のサウンド..."), this);
    option5_[0]->setObjectName(indexedName("Option5", 0));
    place(option5_[0], { 2865, 1080, 2655, 375 });
    exclusiveGroup(this, { option5_[0], option5_[1] });
    option5_[1]->setChecked(true);

    buildPreGroup(); // made first, so it lies behind
    buildStepGroup();
    label(this, indexedName("Label1", 7),
        QStringLiteral(
            "「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご"
            "了承ください。"),
        { 255, 4500, 6240, 450 });

    // A change of choice toggles both buttons; only the one turned on acts.
    for (int i = 0; i < 2; ++i)
        connect(option5_[i], &QPushButton::toggled, this, [this, i](bool on) {
            if (on)
                Option5_Click(i);
        });
    // The button was checked before its signal was connected, so no handler has run yet. This call
    // hides group 0, and needs both frames built.
    Option5_Click(1);
}

// The index ties the row together: it numbers the text box and button names, the slot in
// txtSelectSound_ and the entry in soundFiles. Passing an index already in use would overwrite the
// earlier pointer and leave two boxes writing one entry.
void SoundPage::buildSound(QWidget *parent, int index, const SoundRow &row)
{
    label(parent, indexedName("Label1", row.labelIndex), QString::fromUtf8(row.caption), row.label);
    txtSelectSound_[index] = textBox(parent, indexedName("txtSelectSound", index), row.text);
    auto *choose = button(parent, indexedName("cmdSelectSound", index), QStringLiteral("..."), row.button);
    connect(txtSelectSound_[index], &QLineEdit::textChanged, this,
        [this, index](const QString &t) { model_.soundFiles[index] = t; });
    connect(choose, &QPushButton::clicked, this, [this, index] { cmdSelectSound_Click(index); });
}

void SoundPage::buildStepGroup()
{
    auto *f = frame(
        this, indexedName("Frame2", 1), QStringLiteral("送り・戻し時のサウンド"), { 180, 1530, 7725, 2925 });
    frame2_[1] = f;
    auto *how = frame(f, QStringLiteral("Frame8"), QStringLiteral("再生方法"), { 165, 225, 7380, 660 });
    option6_[0] = optionButton(how, indexedName("Option6", 0),
        QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"), { 180, 210, 3690, 405 });
    option6_[1] = optionButton(how, indexedName("Option6", 1),
        QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)"), { 4065, 210, 3120, 390 });
    exclusiveGroup(this, { option6_[0], option6_[1] });
    option6_[1]->setChecked(true);

    option2_[0] = optionButton(
        f, indexedName("Option2", 0), QStringLiteral("常に右記のサウンドを鳴らす"), { 165, 1020, 2520, 210 });
    option2_[0]->setChecked(true);
    // Built without buildSound, as the option button above takes the place of the row's label; the
    // two connections match those made there.
    txtSelectSound_[7] = textBox(f, indexedName("txtSelectSound", 7), { 2625, 945, 4575, 285 });
    auto *choose7
        = button(f, indexedName("cmdSelectSound", 7), QStringLiteral("..."), { 7230, 930, 435, 330 });
    connect(txtSelectSound_[7], &QLineEdit::textChanged, this,
        [this](const QString &t) { model_.soundFiles[7] = t; });
    connect(choose7, &QPushButton::clicked, this, [this] { cmdSelectSound_Click(7); });
    option2_[1] = optionButton(f, indexedName("Option2", 1),
        QStringLiteral(
            "運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデ"
            "ータの内容が1～3以外の場合はサウンドは鳴りません）"),
        { 165, 1275, 7335, 450 });
    exclusiveGroup(this, { option2_[0], option2_[1] });

    // In the same frame coordinates, the list starts 75 twips right of the label and 315 below its
    // top, so it lies over the label's text.
    const TwipsRect labelPlace { 165, 1800, 1320, 975 };
    const TwipsRect listPlace { 240, 2115, 840, 300 };
    auto *columnLabel = label(f, indexedName("Label1", 2), QString(), labelPlace);
    combo1_ = numberList(f, QStringLiteral("Combo1"), 1, kDataColumns, listPlace);
    // The list covers the start of the second line; its words follow it.
    const int listEnd = twips::toPixels(listPlace.left + listPlace.width - labelPlace.left) + kCaptionMargin;
    // Set only now, since the spacing is computed from the label's own font. listEnd is 240 + 840
    // - 165 = 915 twips, or 61 pixels at 15 twips to the pixel, and the margin makes it 62.
    columnLabel->setText(QStringLiteral("運賃データの\n")
        + inlinecaption::compose(
            QFontMetrics(columnLabel->font()), { { QString(), listEnd }, { QStringLiteral("列目") } })
        + QStringLiteral("\n\nのデータが、"));
    // Connected after numberList returns, so that an entry chosen in there does not overwrite the
    // model. What is stored is the zero-based index: with numbers from 1 to 150, column 5 is kept
    // as 4.
    connect(combo1_, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this](int index) { model_.stepSoundColumn = index; });

    buildSound(f, 8,
        { 3, "「1」の場合", { 1605, 1815, 870, 270 }, { 2505, 1770, 4635, 285 }, { 7185, 1755, 435, 330 } });
    buildSound(f, 9,
        { 4, "「2」の場合", { 1605, 2190, 855, 270 }, { 2505, 2145, 4635, 285 }, { 7185, 2145, 435, 330 } });
    buildSound(f, 10,
        { 5, "「3」の場合", { 1605, 2550, 885, 270 }, { 2520, 2520, 4620, 285 }, { 7185, 2520, 435, 330 } });

    // syncFromModel names the same pairs in the same order; change both together. Binding comes
    // after the default buttons are checked, so those setChecked calls do not travel through it.
    bindGroup(this, { option6_[0], option6_[1] }, model_.stepSoundPlayback);
    bindGroup(this, { option2_[0], option2_[1] }, model_.stepSoundChoice);
}

void SoundPage::buildPreGroup()
{
    // Takes the same rectangle as Frame2(1); Option5_Click keeps one of the two hidden.
    auto *f = frame(this, indexedName("Frame2", 0),
        QStringLiteral("放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"),
        { 180, 1530, 7725, 2925 });
    frame2_[0] = f;
    auto *how = frame(f, QStringLiteral("Frame9"), QStringLiteral("再生方法"), { 255, 240, 7290, 720 });
    option7_[0] = optionButton(how, indexedName("Option7", 0),
        QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"), { 195, 225, 3600, 405 });
    option7_[1] = optionButton(how, indexedName("Option7", 1),
        QStringLiteral("非同期再生(サウンドを再生しながら放送開始)"), { 4005, 225, 3135, 420 });
    exclusiveGroup(this, { option7_[0], option7_[1] });
    option7_[0]->setChecked(true);

    option2_[2] = optionButton(
        f, indexedName("Option2", 2), QStringLiteral("常に右記のサウンドを鳴らす"), { 120, 1095, 2520, 210 });
    option2_[2]->setChecked(true);
    txtSelectSound_[3] = textBox(f, indexedName("txtSelectSound", 3), { 2580, 1020, 4575, 285 });
    auto *choose3
        = button(f, indexedName("cmdSelectSound", 3), QStringLiteral("..."), { 7185, 1005, 435, 330 });
    connect(txtSelectSound_[3], &QLineEdit::textChanged, this,
        [this](const QString &t) { model_.soundFiles[3] = t; });
    connect(choose3, &QPushButton::clicked, this, [this] { cmdSelectSound_Click(3); });
    option2_[3] = optionButton(f, indexedName("Option2", 3),
        QStringLiteral(
            "放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以"
            "外の場合はサウンドは鳴りません）"),
        { 120, 1395, 7410, 375 });
    // Option2 holds two independent pairs, 0 and 1 in the other group, 2 and 3 here. Each pair is
    // grouped separately, so a choice here leaves the other pair alone.
    exclusiveGroup(this, { option2_[2], option2_[3] });

    buildSound(f, 4,
        { 9, "「1」の場合", { 105, 1905, 915, 270 }, { 1005, 1845, 6135, 285 }, { 7185, 1800, 435, 330 } });
    buildSound(f, 5,
        { 10, "「2」の場合", { 105, 2235, 855, 270 }, { 1005, 2175, 6135, 285 }, { 7185, 2145, 435, 330 } });
    buildSound(f, 6,
        { 11, "「3」の場合", { 105, 2565, 885, 270 }, { 1005, 2520, 6135, 285 }, { 7185, 2490, 435, 330 } });

    bindGroup(this, { option7_[0], option7_[1] }, model_.preSoundPlayback);
    bindGroup(this, { option2_[2], option2_[3] }, model_.preSoundChoice);
}

// A setText that changes a box fires textChanged, which stores the same string back in the entry
// it came from. Index 2 is passed over, since its box pointer is null.
void SoundPage::syncFromModel()
{
    txtSelectSound_[0]->setText(model_.soundFiles[0]);
    txtSelectSound_[1]->setText(model_.soundFiles[1]);
    selectMember({ option6_[0], option6_[1] }, model_.stepSoundPlayback);
    selectMember({ option2_[0], option2_[1] }, model_.stepSoundChoice);
    txtSelectSound_[7]->setText(model_.soundFiles[7]);
    combo1_->setCurrentIndex(model_.stepSoundColumn);
    for (int i = 8; i <= 10; ++i)
        txtSelectSound_[i]->setText(model_.soundFiles[i]);
    selectMember({ option7_[0], option7_[1] }, model_.preSoundPlayback);
    selectMember({ option2_[2], option2_[3] }, model_.preSoundChoice);
    for (int i = 3; i <= 6; ++i)
        txtSelectSound_[i]->setText(model_.soundFiles[i]);
}

void SoundPage::cmdSelectSound_Click(int index)
{
    // Index 2 lies within the range but has no text box, so it is refused separately before
    // txtSelectSound_ is dereferenced.
    if (index < 0 || index >= kSoundCount || index == kMissingSound)
        return;
    const QString path
        = choosers_.chooseFile({ QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav"),
                                   QStringLiteral("MP3サウンド(*.mp3)"), QStringLiteral("*.mp3"),
                                   QStringLiteral("MIDIシーケンス(*.mid)"), QStringLiteral("*.mid") },
            QStringLiteral("サウンドの選択"), txtSelectSound_[index]->text());
    // An empty path keeps the present file. Otherwise setText is enough, as textChanged carries
    // the path into the model.
    if (!path.isEmpty())
        txtSelectSound_[index]->setText(path);
}

// index must be 0 or 1: it is not checked, and 1 - index picks the group to hide.
void SoundPage::Option5_Click(int index)
{
    // Only the group in front is shown, so the keyboard cannot wander into
    // the one behind it.
    frame2_[index]->raise();
    frame2_[index]->setVisible(true);
    frame2_[1 - index]->setVisible(false);
}
