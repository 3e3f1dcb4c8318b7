// Route setting: "リセット" loads the route entered, runs the lamp test and
// shows the first stop.
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/fare/FareTable.h"
#include "core/fare/Hy3Reader.h"
#include "core/operation/RouteRules.h"
#include "core/options/OptionsModel.h"
#include "operation/ControlWidgets.h"
#include "operation/frmCtl.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"

#include <QFile>
#include <QLabel>
#include <QTimer>

namespace {

void report(QWidget *parent, const QString &text)
{
    interaction::message(parent, text, QString::fromUtf8(interaction::programTitle()));
}

} // namespace

void frmCtl::Command1_Click(int index, ActionQueue::Done done)
{
    if (loadRoute(index))
        finishRouteSetting(std::move(done));
    else
        done();
}

// Steps up to the copy into the fare table; false when the route setting
// stopped with a message.
bool frmCtl::loadRoute(int entryIndex)
{
    const QString fareFolder = route::withSeparator(options_.fareFolder);
    const QString tapeFolder = route::withSeparator(options_.tapeFolder);
    playSound(options_.soundFiles[0], QStringLiteral("S1"), false, {});

    QString sectionText;
    if (entryIndex == 1) {
        state_.RouteNo = label2_[0]->text();
        sectionText = label2_[2]->text();
    } else {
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

    QFile file(fareFolder + routeName + QStringLiteral(".hy3"));
    if (!file.open(QIODevice::ReadOnly)) {
        report(
            this, file.exists() ? file.errorString() : QStringLiteral("指定した系統のデータがありません..."));
        return false;
    }
    const QByteArray bytes = file.read(hy3::maxBytesFor(hy3::kDefaultRecordCap));
    file.close();
    const Hy3ReadResult contents = hy3::read(bytes);

    const int count = contents.declaredCount;
    if (count == 0) {
        report(this, QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります..."));
        return false;
    }
    if (count == -32768) {
        report(this, QStringLiteral("オーバーフローしました。"));
        return false;
    }
    if (count - 1 < state_.SectionNo) {
        report(this,
            QStringLiteral(
                "指定した区間はデータの数よりも多いです...\n  解決法：正しい区間を入力して下さい."));
        return false;
    }
    // A route longer than the table is refused whole, before the table is
    // touched, so the loaded route stays as it was.
    if (count > kFareRows) {
        report(this,
            QStringLiteral("データの数が%1件あります。読み込めるのは%2件までです。")
                .arg(count)
                .arg(kFareRows));
        return false;
    }

    if (const auto failure = fares_.copyFrom(contents.records)) {
        report(this, *failure);
        return false;
    }
    state_.RowCount = qint16(count);
    state_.CurRow = qint16(state_.SectionNo - 1);
    if (contents.truncated)
        report(this,
            QStringLiteral("データファイルが途中で終わっています。%1件中%2件が完全なデータです。")
                .arg(count)
                .arg(contents.completeRecords));
    return true;
}

// The lamp test, its pause, and the first stop.
void frmCtl::finishRouteSetting(ActionQueue::Done done)
{
    panel_.ChimeiCtl()->SetChimei(QStringLiteral("系統選別中"));
    for (int i = 1; i <= route::kFareCells; ++i)
        panel_.Degit(i)->ResetDegit(true);

    // The pause is a timer: the lamp test stays painted and input waits in
    // the action queue until it is over.
    QTimer::singleShot(lampTestMs_, this, [this, done = std::move(done)]() {
        for (int i = 1; i <= route::kFareCells; ++i)
            panel_.Degit(i)->setValue(TaggedValue(0));
        command2_[0]->setEnabled(true);
        command2_[1]->setEnabled(true);
        check1_->setEnabled(true);
        state_.TicketDate = options_.ticketDateMode == 0 || options_.ticketDateMode == 1
            ? route::systemDateText()
            : options_.fixedDate;
        DispData(state_.CurRow + 1);
        done();
    });
}
