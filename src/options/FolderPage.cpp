/*
 * Edits the two folder paths of the options model, fare data at index 0 and announcement data at
 * index 1. The text boxes stand between the buttons and the model: typing, the folder chooser and
 * syncFromModel all change a box's text, and textChanged copies it into the model. The buttons
 * read the box, not the model.
 */
#include "options/FolderPage.h"

#include "core/options/OptionsModel.h"
#include "options/OptionChoosers.h"
#include "options/OptionControls.h"
#include "reslib/FolderOpener.h"
#include "reslib/Interaction.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace optioncontrols;

FolderPage::FolderPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent)
    : OptionPage(0, QStringLiteral("運賃データと放送用データ"), model, choosers, parent)
{
    label(this, indexedName("Label3", 0), QStringLiteral("運賃データ(*.hy3)のあるフォルダー："),
        { 270, 495, 2850, 300 });
    text2_[0] = textBox(this, indexedName("Text2", 0), { 465, 795, 6645, 315 });
    // The buttons are used in this constructor alone and stay local; the text boxes are read again
    // later and are kept as members.
    auto *choose0 = button(this, indexedName("Command3", 0), QStringLiteral("..."), { 7140, 780, 735, 360 });
    auto *open0 = button(this, indexedName("Command10", 0),
        QStringLiteral("上記運賃データの場所をエクスプローラで開く"), { 495, 1200, 4425, 390 });
    label(this, indexedName("Label3", 1), QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー："),
        { 285, 1875, 3765, 300 });
    text2_[1] = textBox(this, indexedName("Text2", 1), { 480, 2130, 6645, 315 });
    auto *choose1 = button(this, indexedName("Command3", 1), QStringLiteral("..."), { 7155, 2115, 735, 360 });
    auto *open1 = button(this, indexedName("Command10", 1),
        QStringLiteral("上記放送用データの場所をエクスプローラで開く"), { 525, 2535, 4425, 390 });

    // textChanged, unlike textEdited, also fires for setText, and a chosen folder reaches the
    // model that way. It fires on every keystroke too, so the model can hold a half-typed path.
    connect(text2_[0], &QLineEdit::textChanged, this, [this](const QString &t) { model_.fareFolder = t; });
    connect(text2_[1], &QLineEdit::textChanged, this, [this](const QString &t) { model_.tapeFolder = t; });
    connect(choose0, &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(choose1, &QPushButton::clicked, this, [this] { Command3_Click(1); });
    connect(open0, &QPushButton::clicked, this, [this] { Command10_Click(0); });
    connect(open1, &QPushButton::clicked, this, [this] { Command10_Click(1); });
}

void FolderPage::syncFromModel()
{
    text2_[0]->setText(model_.fareFolder);
    text2_[1]->setText(model_.tapeFolder);
}

void FolderPage::Command3_Click(int index)
{
    // The chooser is given the present text. An empty result leaves both the box and the model as
    // they were.
    const QString path = choosers_.GetPathString(text2_[index]->text());
    if (!path.isEmpty())
        text2_[index]->setText(path);
}

void FolderPage::Command10_Click(int index)
{
    // Only an existing folder is opened, and nothing is reported for other
    // texts; a desktop without a program for folders is said so.
    const QString path = text2_[index]->text();
    // The message belongs to the top-level window around this page, hence window() and not the
    // page itself.
    if (openFolderInFileManager(path) == FolderOpening::NoProgram)
        interaction::message(
            window(), noFolderProgramText(path), QString::fromUtf8(interaction::programTitle()));
}
