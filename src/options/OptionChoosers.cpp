/*
 * Passes each request on to a chooser function, adding the stored owner and colour table.
 */
#include "options/OptionChoosers.h"

#include "options/ColorButton.h"
#include "reslib/FileChooser.h"
#include "reslib/FolderChooser.h"

OptionChoosers::OptionChoosers(QWidget *owner, CustomColorTable *customColors)
    : owner_(owner)
    , customColors_(customColors)
{
}

QString OptionChoosers::GetPathString(const QString &current) const
{
    return MizoreFolderDlg(owner_, QStringLiteral("フォルダーを選択してください"), current);
}

void OptionChoosers::GetBtnColor(ColorButton *button) const
{
    // The chooser works on this copy. The button receives it only on a non-zero result, so a
    // cancelled choice never reaches the button.
    OleColor color = button->color();
    if (MizoreChooseColor(owner_, color, *customColors_) != 0)
        button->setColor(color);
}

QString OptionChoosers::chooseFile(
    const QStringList &filterPairs, const QString &title, const QString &current) const
{
    return MizoreFileDlg(owner_, filterPairs, title, current);
}
