#pragma once

#include <QJsonArray>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

// Every message box and modal dialog of the program goes through here, so
// that a headless run (scripts, tests) can record them and answer them the
// way the operator's "OK" would, instead of waiting for a person.
namespace interaction {

// Headless: message boxes and dialogs are recorded and answered at once.
void setHeadless(bool headless);
bool isHeadless();

// Widens a message box so that its title shows whole in a window manager's
// title bar beside the title bar's buttons.
void fitTitle(QMessageBox &box);

// A modal message box. Headless it answers with the first of OK, Yes that
// `buttons` offers. Line breaks in `text` are "\n".
QMessageBox::StandardButton message(QWidget *parent, const QString &text, const QString &title,
    QMessageBox::Icon icon = QMessageBox::NoIcon, QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Runs `dialog` modally and returns its result. Headless the dialog is not
// shown: its title is recorded and it is accepted, as if its OK was pressed.
int exec(QDialog &dialog);

// Headless: the file and folder choosers are answered with these paths, one
// per chooser opened, in order; a chooser opened after the last answers as
// cancelled.
void setChooserAnswers(const QStringList &paths);

// For a file or folder chooser titled `title`: headless, it is recorded as a
// dialog and the next answer is returned (empty: cancelled); otherwise
// nothing, and the chooser is to be shown.
std::optional<QString> headlessChoice(const QString &title);

// What was recorded, in order: {"title", "text"} per message box, and the
// titles of the dialogs.
QJsonArray messages();
QJsonArray dialogs();
void clearRecords();

// The program's title, used by every message box that names none.
inline const char *programTitle()
{
    return "ミチカゼRav4";
}

} // namespace interaction
