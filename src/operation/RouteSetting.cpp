// Route setting: "リセット" loads the route entered, runs the lamp test and
// shows the first stop.
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/clock/ProgramClock.h"
#include "core/operation/RouteLoad.h"
#include "core/operation/RouteRules.h"
#include "core/options/OptionsModel.h"
#include "operation/ControlWidgets.h"
#include "operation/frmCtl.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"

#include <QLabel>
#include <QTimer>

namespace {

void report(QWidget *parent, const QString &text)
{
    interaction::message(parent, text, QString::fromUtf8(interaction::programTitle()));
}

} // namespace

void frmCtl::Command1_Click(int index, Continuation done)
{
    if (loadRoute(index))
        finishRouteSetting(std::move(done));
    else
        done();
}

// The entry read, the announcements loaded and the route set into the fare
// table; false when the route setting stopped with a message.
bool frmCtl::loadRoute(int entryIndex)
{
    const QString tapeFolder = route::withSeparator(options_.tapeFolder);
    playSound(options_.soundFiles[0], QStringLiteral("S1"), false, {});

    QString sectionText;
    if (entryIndex == 1) {
        state_.RouteNo = label2_[0]->text();
        sectionText = label2_[2]->text();
    } else {
        ensureDigitLists();
        state_.RouteNo.clear();
        for (DigitDrum *list : list2_)
            state_.RouteNo += list->selectedText();
        for (DigitDrum *list : list3_)
            sectionText += list->selectedText();
    }
    state_.SectionNo = route::sectionFromText(sectionText);
    const QString routeName = route::routeFileName(state_.RouteNo);

    // The announcements are loaded before the fare file is looked at,
    // whatever becomes of it.
    if (services_.LoadTapeData)
        services_.LoadTapeData(tapeFolder, routeName);

    const Result<route::LoadedRoute> loaded
        = route::load(fares_, options_.fareFolder, routeName, state_.SectionNo);
    if (!loaded) {
        report(this, loaded.error());
        return false;
    }
    state_.RowCount = qint16(loaded->rowCount);
    state_.CurRow = qint16(state_.SectionNo - 1);
    if (!loaded->warning.isEmpty())
        report(this, loaded->warning);
    if (observer_)
        observer_->routeLoaded(route::withSeparator(options_.fareFolder), routeName);
    return true;
}

// The lamp test, its pause, and the first stop.
void frmCtl::finishRouteSetting(Continuation done)
{
    panel_.ChimeiCtl()->SetChimei(QStringLiteral("系統選別中"));
    for (int i = 1; i <= kFareCells; ++i)
        panel_.Degit(i)->ResetDegit(true);
    // The pause counts from the moment the eights are on the screen.
    if (panel_.isVisible())
        panel_.repaint();
    waitLampTest(ProgramClock::instance().nowMs(), std::move(done));
}

// The pause is a timer: the lamp test stays painted and input waits in the
// action queue until it is over. A precise timer, re-armed should it still
// come early: the lamp test never lasts less than its time.
void frmCtl::waitLampTest(qint64 shownMs, Continuation done)
{
    const qint64 left = lampTestMs_ - (ProgramClock::instance().nowMs() - shownMs);
    if (left > 0) {
        ProgramClock::singleShot(int(left), this,
            [this, shownMs, done = std::move(done)]() mutable { waitLampTest(shownMs, std::move(done)); });
        return;
    }
    for (int i = 1; i <= kFareCells; ++i)
        panel_.Degit(i)->setValue(TaggedValue(0));
    command2_[0]->setEnabled(true);
    command2_[1]->setEnabled(true);
    check1_->setEnabled(true);
    state_.TicketDate = options_.ticketDateMode == 0 || options_.ticketDateMode == 1
        ? route::systemDateText(now().date())
        : options_.fixedDate;
    DispData(state_.CurRow + 1);
    done();
}

void frmCtl::setKeypadEntry(const QString &route, const QString &section)
{
    label2_[0]->setText(route);
    label2_[2]->setText(section);
}
