/*
 * Builds a small calendar dialog, runs it through the shared interaction layer and writes the
 * record only after confirmation.
 */
#include "reslib/DateChooser.h"

#include "reslib/Interaction.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

int Call_dlg111(QWidget *owner, DateRecord &date)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("日付の選択"));
    auto *calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setGridVisible(true);
    const QDate given = date.date();
    // A zeroed record gives year 0, which QDate treats as invalid, so today is selected.
    calendar->setSelectedDate(given.isValid() ? given : QDate::currentDate());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a day, by Enter or usually a double-click, confirms like OK.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);

    if (interaction::exec(dialog) != QDialog::Accepted)
        return 0;
    // Headless this is the date the calendar opened on, since nobody changes it.
    date.setDate(calendar->selectedDate());
    return 1;
}
