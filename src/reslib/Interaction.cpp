/*
 * Keeps one process-wide record of message boxes and dialogs and decides whether they are shown or
 * answered at once. Recording happens in both modes. Choosers take their answers from a queue that
 * is used up from the front.
 */
#include "reslib/Interaction.h"

#include <QDialog>
#include <QGridLayout>
#include <QJsonObject>
#include <QSpacerItem>

namespace {
bool g_headless = false;
QJsonArray g_messages;
QJsonArray g_dialogs;
QStringList g_answers;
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
        // OK wins over Yes when both are offered; a box with neither answers NoButton.
        for (auto b : { QMessageBox::Ok, QMessageBox::Yes })
            if (buttons.testFlag(b))
                return b;
        return QMessageBox::NoButton;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    fitTitle(box);
    return QMessageBox::StandardButton(box.exec());
}

void fitTitle(QMessageBox &box)
{
    // Title bars use their own, often larger and bold, font: measure the
    // title generously, and leave room for the icon and three buttons.
    constexpr double kTitleFontScale = 1.3;
    constexpr int kTitleBarExtras = 4 * 28;
    // 112 pixels beyond the title's own width.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * kTitleFontScale);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    // An empty item across all columns of a new last row forces the minimum width without adding
    // height. The layout takes ownership of it.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
        1, grid->columnCount());
}

int exec(QDialog &dialog)
{
    g_dialogs.append(dialog.windowTitle());
    if (g_headless) {
        // Accepting for real, not just returning the value, also sets the dialog's result and runs
        // what is connected to its acceptance.
        dialog.accept();
        return QDialog::Accepted;
    }
    return dialog.exec();
}

void setChooserAnswers(const QStringList &paths)
{
    g_answers = paths;
}

std::optional<QString> headlessChoice(const QString &title)
{
    if (!g_headless)
        return std::nullopt;
    g_dialogs.append(title);
    // An empty text, not nullopt, stands for cancelled, so the caller still skips its dialog.
    return g_answers.isEmpty() ? QString() : g_answers.takeFirst();
}

QJsonArray messages()
{
    return g_messages;
}
QJsonArray dialogs()
{
    return g_dialogs;
}

// Forgets the records only; the headless mode and the remaining chooser answers stay.
void clearRecords()
{
    g_messages = {};
    g_dialogs = {};
}

} // namespace interaction
