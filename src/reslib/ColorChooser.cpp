/*
 * Passes the caller's custom colours through Qt's custom colour slots, which belong to the whole
 * process rather than to one dialog, so they are filled before the dialog is built and read back
 * after it closes.
 */
#include "reslib/ColorChooser.h"

#include "reslib/Interaction.h"

#include <QColorDialog>

int MizoreChooseColor(QWidget *owner, OleColor &color, CustomColorTable &customColors)
{
    for (int i = 0; i < kDialogCustomColors; ++i)
        QColorDialog::setCustomColor(i, olecolor::toQColor(customColors[i]));

    QColorDialog dialog(olecolor::toQColor(color), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QStringLiteral("色の設定"));
    const bool chosen = interaction::exec(dialog) == QDialog::Accepted;

    for (int i = 0; i < kDialogCustomColors; ++i)
        customColors[i] = olecolor::fromQColor(QColorDialog::customColor(i));
    if (!chosen)
        return 0;
    color = olecolor::fromQColor(dialog.currentColor());
    return 1;
}
