#include "reslib/Interaction.h"

#include <QDialog>
#include <QJsonObject>

namespace {
bool g_headless = false;
QJsonArray g_messages;
QJsonArray g_dialogs;
} // namespace

namespace interaction {

void setHeadless(bool headless)
{
    g_headless = headless;
}
bool isHeadless()
{
    return g_headless;
}

QMessageBox::StandardButton message(QWidget *parent, const QString &text, const QString &title,
    QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)
{
    g_messages.append(QJsonObject { { "title", title }, { "text", text } });
    if (g_headless) {
        for (auto b : { QMessageBox::Ok, QMessageBox::Yes })
            if (buttons.testFlag(b))
                return b;
        return QMessageBox::NoButton;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

int exec(QDialog &dialog)
{
    g_dialogs.append(dialog.windowTitle());
    if (g_headless) {
        dialog.accept();
        return QDialog::Accepted;
    }
    return dialog.exec();
}

QJsonArray messages()
{
    return g_messages;
}
QJsonArray dialogs()
{
    return g_dialogs;
}

void clearRecords()
{
    g_messages = {};
    g_dialogs = {};
}

} // namespace interaction
