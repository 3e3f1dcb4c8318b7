/*
 * Lets Qt's own dialog pick a directory, sharing the start folder rule with the file chooser,
 * unless a headless answer comes first.
 */
#include "reslib/FolderChooser.h"

#include "reslib/FileChooser.h"
#include "reslib/Interaction.h"

#include <QFileDialog>
#include <QFileInfo>

QString MizoreFolderDlg(QWidget *owner, const QString &prompt, const QString &current)
{
    if (const auto answer = interaction::headlessChoice(prompt))
        return *answer;
    QFileDialog dialog(owner, prompt, chooserStartFolder(current));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (interaction::exec(dialog) != QDialog::Accepted)
        return QString();
    const QString path = dialog.selectedFiles().value(0);
    // An empty selection or a path that is no directory counts as cancelled.
    return QFileInfo(path).isDir() ? path : QString();
}
