/*
 * Shows the given text in a dialog with a single OK button and returns the dialog's result, which
 * is Rejected when it is closed with Escape.
 */
#include "reslib/VersionBox.h"

#include "reslib/Interaction.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

int Call_dlg110(QWidget *owner, int, const QString &text)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("VersionBox"));
    dialog.setWindowTitle(QStringLiteral("バージョン情報"));
    auto *layout = new QVBoxLayout(&dialog);
    // Works on a copy: Windows line ends become plain ones and blank space around the text is
    // dropped.
    auto *label
        = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed(), &dialog);
    label->setObjectName(QStringLiteral("VersionText"));
    // Lets the operator select and copy the text.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    return interaction::exec(dialog);
}
