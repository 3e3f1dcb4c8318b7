/*
 * Builds the options page that turns the ticket preview on, loads its plug-in and picks the date
 * printed on tickets. Edits go straight into the shared options model through signal handlers, and
 * syncFromModel carries the values the other way. Loading runs from the file chooser through the
 * member SetPlgin to the global function of that name, which receives the model and the preview
 * area. After a successful load the property list and the notes are refilled from the model. The
 * frames and their controls must exist before the check box's handler runs, because it uses them
 * without a null check.
 */
#include "options/PreviewPage.h"

#include "core/options/OptionsModel.h"
#include "options/OptionChoosers.h"
#include "options/OptionControls.h"
#include "options/SetPlgin.h"
#include "options/TicketPreviewHost.h"
#include "reslib/DateChooser.h"
#include "reslib/Interaction.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace optioncontrols;

namespace {
constexpr OleColor kNotesBackground = 0xC0C0C0;
constexpr int kCrossSize = 9; // pixels, the size of the symbol on the clear button

QIcon crossIcon()
{
    QPixmap pixmap(kCrossSize, kCrossSize);
    // A new QPixmap has undefined contents, so it is cleared before the strokes are drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1.5));
    // With a size of 9 the strokes run from (1,1) to (7,7) and from (1,7) to (7,1), which leaves a
    // one-pixel margin for the pen's width.
    painter.drawLine(1, 1, kCrossSize - 2, kCrossSize - 2);
    painter.drawLine(1, kCrossSize - 2, kCrossSize - 2, 1);
    return QIcon(pixmap);
}
} // namespace

// The model and the choosers are kept by reference, so both must outlive the page.
PreviewPage::PreviewPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent)
    : OptionPage(5, QStringLiteral("整理券プレビュー"), model, choosers, parent)
{
    chkUseSeiriPrev_ = checkBox(this, QStringLiteral("chkUseSeiriPrev"),
        QStringLiteral("整理券プレビュー機能を使用する"), { 330, 225, 3210, 285 });
    buildPlugin();
    buildDate();
    connect(chkUseSeiriPrev_, &QCheckBox::toggled, this, [this](bool on) {
        model_.useTicketPreview = on ? 1 : 0;
        chkUseSeiriPrev_Click();
    });
    // A new check box is unchecked and has emitted no toggled signal, so the handler is called
    // directly to hide both frames from the start.
    chkUseSeiriPrev_Click();
}

void PreviewPage::buildPlugin()
{
    frame10_ = frame(
        this, QStringLiteral("Frame10"), QStringLiteral("整理券プラグイン設定"), { 150, 540, 7740, 2640 });
    label(frame10_, QStringLiteral("Label2"),
        QStringLiteral("整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："),
        { 210, 270, 6345, 210 });
    txtSeiriPlgDir_ = textBox(frame10_, QStringLiteral("txtSeiriPlgDir"), { 225, 465, 6225, 300 });
    command1_ = button(frame10_, QStringLiteral("Command1"), QStringLiteral("..."), { 6465, 465, 525, 300 });
    // The device shows a cross from a symbol font; the same cross is drawn here.
    command11_ = button(frame10_, QStringLiteral("Command11"), QString(), { 7035, 465, 525, 300 });
    command11_->setIcon(crossIcon());
    label(frame10_, QStringLiteral("Label11"), QStringLiteral("上記プラグインのプロパティ："),
        { 195, 810, 2730, 210 });
    list1_ = new QListWidget(frame10_);
    list1_->setObjectName(QStringLiteral("List1"));
    place(list1_, { 90, 1020, 4515, 1500 });
    label(frame10_, QStringLiteral("Label13"), QStringLiteral("上記プラグインの特記事項："),
        { 4665, 810, 2820, 210 });
    txtPlginComment_ = new QPlainTextEdit(frame10_);
    txtPlginComment_->setObjectName(QStringLiteral("txtPlginComment"));
    place(txtPlginComment_, { 4665, 1005, 2955, 1515 });
    txtPlginComment_->setReadOnly(true);
    txtPlginComment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette notes = txtPlginComment_->palette();
    // palette() gave a copy, so the change takes effect only with the setPalette that follows.
    notes.setColor(QPalette::Base, olecolor::toQColor(kNotesBackground));
    txtPlginComment_->setPalette(notes);

    // Reacts to typing as well as to setText and clear. It stores the path only; the plug-in
    // itself is loaded from Command1_Click.
    connect(
        txtSeiriPlgDir_, &QLineEdit::textChanged, this, [this](const QString &t) { model_.pluginPath = t; });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command11_, &QPushButton::clicked, this, [this] { Command11_Click(); });
}

void PreviewPage::buildDate()
{
    frame7_ = frame(this, QStringLiteral("Frame7"),
        QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"),
        { 150, 3285, 7740, 1635 });
    option4_[0] = optionButton(frame7_, indexedName("Option4", 0),
        QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"),
        { 240, 240, 5850, 240 });
    option4_[1] = optionButton(frame7_, indexedName("Option4", 1),
        QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"), { 240, 555, 5655, 240 });
    label(frame7_, QStringLiteral("Label14"),
        QStringLiteral(
            "系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行"
            "いません。"),
        { 540, 810, 6945, 375 });
    option4_[2] = optionButton(
        frame7_, indexedName("Option4", 2), QStringLiteral("右記の日付に固定"), { 240, 1275, 1995, 240 });
    exclusiveGroup(this, { option4_[0], option4_[1], option4_[2] });
    option4_[0]->setChecked(true);
    label10_ = label(frame7_, QStringLiteral("Label10"), model_.fixedDate, { 2235, 1260, 1335, 285 });
    label10_->setFrameShape(QFrame::Box);
    label10_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *choose = button(
        frame7_, QStringLiteral("Command7"), QStringLiteral("日付選択..."), { 3630, 1245, 1170, 315 });

    // A button's position in this list is the mode stored: choosing Option4(2), the fixed date,
    // stores 2. syncFromModel must list the buttons in the same order.
    bindGroup(this, { option4_[0], option4_[1], option4_[2] }, model_.ticketDateMode);
    connect(choose, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

void PreviewPage::syncFromModel()
{
    chkUseSeiriPrev_->setChecked(model_.useTicketPreview != 0);
    txtSeiriPlgDir_->setText(model_.pluginPath);
    selectMember({ option4_[0], option4_[1], option4_[2] }, model_.ticketDateMode);
    label10_->setText(model_.fixedDate);
    // setChecked emits toggled only when the state changes. This call brings the frames in line
    // when the box already had the model's value.
    chkUseSeiriPrev_Click();
    showPlugin();
}

void PreviewPage::showPlugin()
{
    list1_->clear();
    list1_->addItems(model_.pluginProperties);
    txtPlginComment_->setPlainText(model_.pluginNotes);
}

int PreviewPage::SetPlgin(const QString &path)
{
    // Without a control panel (the page on its own) the preview area is none.
    struct NoPreviewArea : TicketPreviewHost {
        void setPreviewSize(int, int) override { }
        void addCompanies(const QStringList &) override { }
        void clearCompanies() override { }
    } none;
    // The leading :: is needed, as the member of the same name hides the global function. Both
    // branches give a reference to the host interface, so nothing is copied.
    const int accepted = ::SetPlgin(path, model_, host_ ? *host_ : none);
    if (accepted)
        showPlugin();
    return accepted;
}

void PreviewPage::Command1_Click()
{
    const QString current = txtSeiriPlgDir_->text();
    const QString path
        = choosers_.chooseFile({ QStringLiteral("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP") },
            QStringLiteral("プラグインの選択"), current.isEmpty() ? sampleFolder_ : current);
    // Done before loading, because SetPlgin is handed the same host and can add names to it;
    // clearing afterwards would wipe those.
    if (host_)
        host_->clearCompanies();
    if (SetPlgin(path) != 0) {
        // Reached only for an accepted plug-in. The text change also stores the path in the model,
        // so a refused file leaves both the field and the stored path as they were.
        txtSeiriPlgDir_->setText(path);
        return;
    }
    interaction::message(window(), QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
        QStringLiteral("プラグインロードエラー"), QMessageBox::Critical);
}

void PreviewPage::Command11_Click()
{
    // Clearing the field empties the model's path through textChanged. The properties and notes
    // have no such connection and are cleared by hand before the display is refreshed.
    txtSeiriPlgDir_->clear();
    model_.pluginProperties.clear();
    model_.pluginNotes.clear();
    showPlugin();
}

void PreviewPage::chkUseSeiriPrev_Click()
{
    const bool on = chkUseSeiriPrev_->isChecked();
    // The check box is a child of the page, not of these frames, so it stays usable while they are
    // hidden.
    for (QGroupBox *f : { frame10_, frame7_ }) {
        f->setEnabled(on);
        f->setVisible(on);
    }
}

void PreviewPage::Command7_Click()
{
    DateRecord date; // all fields zero: the chooser opens on today
    // Zero means no date was chosen, and the label and the model keep the earlier one.
    if (Call_dlg111(window(), date) == 0)
        return;
    // Month and day are padded to two digits, the year is not: 2024, 3 and 7 give "2024/03/07".
    const QString text = QString::number(date.year) + QLatin1Char('/')
        + QString("%1").arg(date.month, 2, 10, QChar(u'0')) + QLatin1Char('/')
        + QString("%1").arg(date.day, 2, 10, QChar(u'0'));
    label10_->setText(text);
    // A label has no edit signal to carry the text over, so the model is written here. The date
    // mode is left alone: picking a date does not select Option4(2).
    model_.fixedDate = text;
}
