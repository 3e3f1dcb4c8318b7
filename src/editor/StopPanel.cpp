/*
 * Edits one stop of the route document through a name field and a ticket box. Typing a name only
 * updates the byte count; the name reaches the document when editing finishes, the ticket number
 * when the box's value changes. The document's contentChanged signal leads back to refresh, which
 * blocks the fields' signals so that showing a value is not taken for an edit.
 */
#include "editor/StopPanel.h"

#include "core/editor/RouteDocument.h"
#include "core/fare/FareCheck.h"
#include "core/text/ByteText.h"
#include "reslib/Interaction.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

StopPanel::StopPanel(RouteDocument &document, QWidget *parent)
    : QWidget(parent)
    , document_(document)
{
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("stopName"));
    bytes_ = new QLabel(this);
    bytes_->setObjectName(QStringLiteral("nameBytes"));
    ticket_ = new QSpinBox(this);
    ticket_->setObjectName(QStringLiteral("stopTicket"));
    ticket_->setRange(0, 150);
    ticket_->setSpecialValueText(QStringLiteral("0（整理券なし）"));
    // Typing 12 reports one change when the entry is finished, not one for 1 and another for 12,
    // so the document gets a single edit.
    ticket_->setKeyboardTracking(false);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("停留所名"), name_);
    form->addRow(QString(), bytes_);
    form->addRow(QStringLiteral("整理券番号"), ticket_);
    connect(name_, &QLineEdit::textEdited, this, &StopPanel::updateBytes);
    connect(name_, &QLineEdit::editingFinished, this, &StopPanel::commitName);
    connect(ticket_, &QSpinBox::valueChanged, this, &StopPanel::commitTicket);
    connect(&document_, &RouteDocument::contentChanged, this, &StopPanel::refresh);
    setEnabled(false);
}

void StopPanel::setStop(int stop)
{
    stop_ = stop;
    refresh();
}

void StopPanel::refresh()
{
    // Checked on each refresh, not only in setStop, because a change to the document can leave
    // stop_ past the last stop.
    const bool valid = stop_ >= 0 && stop_ < document_.content().stops();
    setEnabled(valid);
    const QSignalBlocker nameBlock(name_);
    const QSignalBlocker ticketBlock(ticket_);
    if (!valid) {
        name_->clear();
        ticket_->setValue(0);
        bytes_->clear();
        return;
    }
    const FareRecord &record = document_.content().records.at(stop_);
    // Setting the text, even to the same name, would move the cursor to the end.
    if (name_->text() != record.Chimei)
        name_->setText(record.Chimei);
    ticket_->setValue(record.SeiriNum);
    // setText does not emit textEdited, so the count has to be updated here.
    updateBytes();
}

void StopPanel::updateBytes()
{
    const int bytes = LenB_ASCII(name_->text());
    const bool scrolls = farecheck::nameScrolls(bytes);
    bytes_->setText(scrolls ? QStringLiteral("%1 バイト ▶ スクロール表示になります").arg(bytes)
                            : QStringLiteral("%1 バイト").arg(bytes));
}

void StopPanel::commitName()
{
    if (stop_ < 0)
        return;
    const Result<void> renamed = document_.renameStop(stop_, name_->text());
    if (!renamed) {
        interaction::message(this, renamed.error(), QStringLiteral("停留所名"), QMessageBox::Warning);
        // Puts the document's name back in place of the refused one.
        refresh();
    }
}

void StopPanel::commitTicket()
{
    if (stop_ >= 0)
        document_.setTicket(stop_, ticket_->value());
}
