// The operator controls: sliders, backlight, options, version box, the
// preview toggle, and the state the settings file keeps.
#include "controls/chimei/ChimeiCtl_B.h"
#include "core/fare/FareTable.h"
#include "core/settings/CtrlDataSettings.h"
#include "operation/ControlPanelLayout.h"
#include "operation/ControlWidgets.h"
#include "operation/frmCtl.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"
#include "reslib/WindowPlacement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

void frmCtl::Form_Load(const QString &modelName)
{
    panel_.setModelCaption(modelName);
    // The keys show only their coloured face, without the raised frame.
    for (FaceButton *key : keys_)
        key->cutToFace(2, 2, 28, 25);
}

// Only the label follows `index`; both values go to the stop-name control whichever slider moved.
// Slider 0 is the speed, which has to fit 16 bits, and slider 1 the wait before scrolling.
void frmCtl::HScroll1_Change(int index)
{
    label1_[index]->setText(QString::number(hScroll1_[index]->value()));
    panel_.ChimeiCtl()->setSpeed(qint16(hScroll1_[0]->value()));
    panel_.ChimeiCtl()->setScrollStartWait(hScroll1_[1]->value());
}

bool frmCtl::lateNight() const
{
    return check2_->isChecked();
}

int frmCtl::selectedBacklight() const
{
    if (option4_[0]->isChecked())
        return 0;
    // The third button is not asked: 2 is also the answer when none is checked.
    return option4_[1]->isChecked() ? 1 : 2;
}

void frmCtl::Option4_Click(int index)
{
    applier_.applyBacklight(index);
}

void frmCtl::Command4_Click(Continuation done)
{
    // Both windows stay disabled until `after` runs, so nothing can be operated while the options
    // are open.
    panel_.setEnabled(false);
    setEnabled(false);
    // `done` moves into the closure and runs last, with the windows enabled and the name redrawn.
    // The closure keeps `this`, so the control panel has to outlive the dialog.
    auto after = [this, done = std::move(done)]() {
        panel_.setEnabled(true);
        setEnabled(true);
        // The stop name is drawn again with the new look, also while blanked.
        panel_.ChimeiCtl()->SetChimei(QString());
        // The fare row is one above CurRow: with CurRow at 4, the name comes from row 5.
        panel_.ChimeiCtl()->SetChimei(fares_.row(state_.CurRow + 1).Chimei);
        done();
    };
    if (services_.showOptions)
        services_.showOptions(std::move(after));
    else
        after();
}

void frmCtl::Command8_Click()
{
    // There is no continuation here, unlike with the options: the panel is enabled as soon as
    // showVersion returns, so that call has to last as long as the box is open.
    panel_.setEnabled(false);
    if (services_.showVersion)
        services_.showVersion();
    panel_.setEnabled(true);
}

QPoint frmCtl::positionTwips() const
{
    // The shift is added back, so the position is that of the narrow window whether or not the
    // preview is open: with the window at x 100 and a shift of 40, it is taken from 140.
    return twips::fromPixels(pos() + QPoint(previewShift_, 0));
}

void frmCtl::setPositionTwips(QPoint position)
{
    placeNarrowAt(twips::roundToPixels(position));
}

CtrlDataInfo frmCtl::GetCtrlDataInfo() const
{
    ControlPanelState state;
    state.entryView = entryView_;
    state.scrollSpeed = hScroll1_[0]->value();
    state.scrollInterval = hScroll1_[1]->value();
    state.lateNightFare = check2_->isChecked() ? 1 : 0;
    state.previewOpen = check4_->isChecked() ? 1 : 0;
    const QPoint position = positionTwips();
    state.left = position.x();
    state.top = position.y();
    // The leading :: is needed, since inside the class the plain name would find this method and
    // not the free function.
    return ::GetCtrlDataInfo(state);
}

Result<void, SettingsError> frmCtl::SetCtrlDataInfo(const CtrlDataInfo &record)
{
    // The free function decides which hooks to call and in what order; the hooks only carry its
    // values to the controls.
    CtrlDataHooks hooks;
    hooks.move = [this](int left, int top) { setPositionTwips(QPoint(left, top)); };
    // A slider set to the value it has changes nothing, as on the device.
    hooks.setSlider = [this](int index, int value) { hScroll1_[index]->setValue(value); };
    // Stores the number alone and touches no widget.
    hooks.setEntryView = [this](int view) { entryView_ = view; };
    // Any value other than 0 counts as checked, here and for the late-night fare, while
    // GetCtrlDataInfo writes only 0 or 1.
    hooks.setPreviewOpen = [this](int check) { check4_->setChecked(check != 0); };
    hooks.setLateNightFare = [this](int check) { check2_->setChecked(check != 0); };
    hooks.frame1DblClick = [this](int index) { Frame1_DblClick(index); };
    return ::SetCtrlDataInfo(record, hooks);
}

QJsonObject frmCtl::stateJson() const
{
    QJsonObject o;
    o["routeNo"] = state_.RouteNo;
    o["sectionNo"] = state_.SectionNo;
    o["rowCount"] = state_.RowCount;
    o["curRow"] = state_.CurRow;
    o["entry"] = QJsonObject { { "route", label2_[0]->text() }, { "section", label2_[2]->text() },
        { "view", entryView_ } };
    // Each control's own flag, as the handlers set it.
    const auto own = [](const QWidget *w) { return !w->testAttribute(Qt::WA_ForceDisabled); };
    o["enabled"] = QJsonObject {
        { "データ戻し", own(command2_[0]) },
        { "データ送り", own(command2_[1]) },
        { "表示消去", own(check1_) },
        { "Frame1(0)", own(frame1_[0]) },
        { "Frame1(1)", own(frame1_[1]) },
        { "Frame6", own(frame6_) },
    };
    o["blanked"] = check1_->isChecked();
    o["lateNight"] = check2_->isChecked();
    o["backlight"] = selectedBacklight();
    o["sliders"] = QJsonArray { hScroll1_[0]->value(), hScroll1_[1]->value() };
    // The same narrow-window position in twips that GetCtrlDataInfo stores, so the two can be
    // compared directly.
    const QPoint pos = positionTwips();
    o["controlPanelPos"] = QJsonArray { pos.x(), pos.y() };
    return o;
}
