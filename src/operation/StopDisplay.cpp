// Showing a stop, stepping between stops and blanking the display.
#include "announce/TapeController.h"
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/fare/FareTable.h"
#include "core/operation/RouteRules.h"
#include "core/operation/StopCells.h"
#include "core/options/OptionsModel.h"
#include "operation/ControlWidgets.h"
#include "operation/frmCtl.h"
#include "panel/Form1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// `row` counts from 1 while CurRow counts from 0, so callers pass CurRow + 1. The observer is told
// once the cells are written, before the ticket and the stop name follow.
void frmCtl::DispData(int row)
{
    const FareRecord &record = fares_.row(row);
    const route::CellValues cells = route::stopCells(1, route::recordFares(record, check2_->isChecked()),
        state_.SectionNo, options_, record, row, state_.RouteNo);
    // Display i takes cells[i - 1]; an entry without a value leaves its display as it was.
    for (int i = 1; i <= kFareCells; ++i)
        if (const auto &value = cells[size_t(i - 1)])
            panel_.Degit(i)->setValue(*value);
    if (observer_)
        observer_->stopShown(row);

    drawTicket(row, ticketDate());

    panel_.ChimeiCtl()->SetChimei(record.Chimei);
}

// Mode 0 reads the clock anew at each call, so the date can change during a run; mode 1 keeps the
// date stored at the end of the lamp test.
QString frmCtl::ticketDate() const
{
    if (options_.ticketDateMode == 0)
        return route::systemDateText(now().date());
    if (options_.ticketDateMode == 1)
        return state_.TicketDate;
    return options_.fixedDate;
}

void frmCtl::stepData(DataStep direction, Continuation done)
{
    Command2_Click(direction == DataStep::Forward ? 1 : 0, std::move(done));
}

void frmCtl::Command2_Click(int index, Continuation done)
{
    if (index == 0) {
        if (state_.CurRow == 0)
            return done();
        --state_.CurRow;
    } else {
        // With 3 rows and CurRow 2, 2 + 1 >= 3 ends the step: no sound and no redraw, but `done`
        // still runs.
        if (state_.CurRow + 1 >= state_.RowCount)
            return done();
        ++state_.CurRow;
        if (observer_)
            observer_->steppingForward();
    }
    // CurRow has already moved, so the sound is chosen by the stop arrived at, not the one left.
    const std::optional<QString> sound = route::stepSoundFor(options_, fares_.row(state_.CurRow + 1));
    auto show = [this, done = std::move(done)]() {
        DispData(state_.CurRow + 1);
        done();
    };
    if (!sound)
        return show();
    playSound(*sound, QStringLiteral("S2"), options_.stepSoundSync(), std::move(show));
}

void frmCtl::Check1_Click(bool blank)
{
    if (blank) {
        panel_.ChimeiCtl()->SetChimei(QString());
        for (int i = 1; i <= kFareCells; ++i)
            panel_.Degit(i)->ResetDegit(false);
        panel_.Timer1()->stop();
        panel_.TimeDegit(0)->setValue(TaggedValue(QString()));
        panel_.TimeDegit(1)->setValue(TaggedValue(QString()));
    } else if (!panel_.TimeDegit(0)->isHidden()) {
        panel_.Timer1()->start();
    }
    frame1_[0]->setEnabled(!blank);
    frame1_[1]->setEnabled(!blank);
    command2_[0]->setEnabled(!blank);
    command2_[1]->setEnabled(!blank);
    frame6_->setEnabled(!blank);
    // An attached tape controller is left to handle the group; without one the group follows the
    // blanking and also needs a speech engine.
    if (tape_)
        tape_->setDisplayBlanked(blank);
    else
        grpM_Tape_->setEnabled(!blank && services_.SpeechEnabled && services_.SpeechEnabled());
    if (observer_)
        observer_->displayBlanked(blank);
    if (!blank)
        DispData(state_.CurRow + 1);
}

void frmCtl::playSound(const QString &file, const QString &alias, bool wait, Continuation then)
{
    // Without a player `then` still runs, so a step waiting on it completes.
    if (services_.PlaySoundFile)
        services_.PlaySoundFile(file, alias, wait, 0, std::move(then));
    else if (then)
        then();
}

void frmCtl::showStopSilently(int curRow)
{
    if (state_.RowCount <= 0)
        return;
    // Clamped to the loaded rows: with 5 rows, 7 becomes 4 and stop 5 is shown.
    state_.CurRow = qint16(qBound(0, curRow, state_.RowCount - 1));
    DispData(state_.CurRow + 1);
}
