/*
 * Shows Qt's own file dialog for picking one existing file, or takes a prepared answer when
 * headless. The filter and start folder helpers prepare its input, and the result is checked for
 * existence before it is returned.
 */
#include "reslib/FileChooser.h"

#include "core/files/FileExists.h"
#include "reslib/Interaction.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QStringList fileChooserFilters(const QStringList &filterPairs)
{
    QStringList filters;
    // A last description without a pattern is ignored.
    for (int i = 0; i + 1 < filterPairs.size(); i += 2) {
        const QString &description = filterPairs[i];
        const QString &pattern = filterPairs[i + 1];
        const QString bracketed = QLatin1Char('(') + pattern + QLatin1Char(')');
        // "Bitmap" with "*.bmp" becomes "Bitmap (*.bmp)"; Qt takes the pattern from the brackets.
        filters << (description.endsWith(bracketed) ? description
                                                    : description + QLatin1Char(' ') + bracketed);
    }
    return filters;
}

QString chooserStartFolder(const QString &current)
{
    if (!current.isEmpty()) {
        const QFileInfo info(current);
        if (info.isDir())
            return info.absoluteFilePath();
        // The file itself may be gone: its folder is still used if it exists.
        if (info.absoluteDir().exists())
            return info.absolutePath();
    }
    return QDir::homePath();
}

QString MizoreFileDlg(
    QWidget *owner, const QStringList &filterPairs, const QString &title, const QString &current)
{
    // Asked before any dialog is built; a prepared answer is returned without the existence check
    // below.
    if (const auto answer = interaction::headlessChoice(title))
        return *answer;
    QFileDialog dialog(owner, title, chooserStartFolder(current));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(fileChooserFilters(filterPairs));
    if (FileExists(current))
        dialog.selectFile(current);
    // Names from Windows come in any letter case: "*.4SP" shows "a.4sp" too.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (interaction::exec(dialog) != QDialog::Accepted)
        return QString();
    // value(0) gives an empty text instead of failing when nothing is selected.
    const QString path = dialog.selectedFiles().value(0);
    return FileExists(path) ? path : QString();
}
