/*
 * Connects the extension settings to the running panel and operator window. Settings arrive
 * through load, setForRun or applySettings, and inForce then pushes them to the keyboard, zoom,
 * LED look, fare cycle and lamps. Two copies are kept: settings_ is in force now, while stored_ is
 * what save writes, together with the last stop. As the operator window's observer, the object
 * turns route, stop and blanking events into changes of the fare cycle and the stop-request lamp.
 * load has to run before resume, which depends on the stop read from the file.
 */
#include "extensions/Extensions.h"

#include "core/fare/FareTable.h"
#include "core/operation/RouteLoad.h"
#include "core/panel/PanelZoom.h"
#include "extensions/ExtensionDialog.h"
#include "extensions/FareViewCycle.h"
#include "extensions/KeyboardOperation.h"
#include "extensions/PanelLampWidgets.h"
#include "operation/frmCtl.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QMenu>
#include <QScreen>

namespace {

// The sound channel the device leaves unused.
const QString kChimeChannel = QStringLiteral("S4");

void report(QWidget *parent, const QString &text)
{
    interaction::message(parent, text, QString::fromUtf8(interaction::programTitle()));
}

} // namespace

// Builds the menu and the helper objects first and calls inForce last, because inForce uses the
// keyboard, cycle, lamps and strip without checking that they exist.
Extensions::Extensions(
    Form1 &panel, frmCtl &ctl, const OptionsModel &options, const FareTable &fares, Services services)
    : panel_(panel)
    , ctl_(ctl)
    , options_(options)
    , services_(std::move(services))
{
    menu_ = new QMenu(&panel);
    menu_->setObjectName(QStringLiteral("panelMenu"));
    QAction *settingsAction = menu_->addAction(QStringLiteral("拡張設定..."));
    settingsAction->setObjectName(QStringLiteral("extensionSettings"));
    connect(settingsAction, &QAction::triggered, this, &Extensions::openDialog);
    addViewActions();
    // popup returns at once, unlike exec, so the panel is not held up while the menu is open.
    connect(&panel, &Form1::contextMenuRequested, this, [this](const QPoint &at) { menu_->popup(at); });

    keyboard_ = new KeyboardOperation(
        ctl, panel, [this]() { requestStop(); }, this);
    cycle_ = new FareViewCycle(panel, ctl, options, fares);
    // The cycle is constructed without a parent, so it is given one here and is deleted with this
    // object.
    cycle_->setParent(this);
    connect(cycle_, &FareViewCycle::viewChanged, this, &Extensions::showFareKind);
    kindLamps_ = new FareKindLamps(panel);
    captionStrip_ = new FareCaptionStrip(panel);
    stopLamp_ = new StopRequestLamp(panel);
    // Registered only after the helpers exist, since the observer methods use the cycle and the
    // stop lamp directly.
    ctl.setObserver(this);
    inForce();
}

// Detaches first, so the operator window cannot call an observer that is gone. The window must
// therefore outlive this object.
Extensions::~Extensions()
{
    ctl_.setObserver(nullptr);
}

void Extensions::addViewActions()
{
    menu_->addSeparator();
    // The shortcuts work from either window, as the operator's keys do.
    const auto add = [this](const char *name, const QString &caption, const QList<QKeySequence> &keys) {
        QAction *action = menu_->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        // A shortcut works by default in the window its action belongs to, so the same action is
        // added to both windows.
        panel_.addAction(action);
        ctl_.addAction(action);
        return action;
    };
    QAction *in = add("zoomIn", QStringLiteral("拡大"), ext::zoomInKeys());
    connect(in, &QAction::triggered, this,
        [this] { panel_.setZoom(panelzoom::stepped(panel_.windowZoom(), 1)); });
    QAction *out = add("zoomOut", QStringLiteral("縮小"), ext::zoomOutKeys());
    connect(out, &QAction::triggered, this,
        [this] { panel_.setZoom(panelzoom::stepped(panel_.windowZoom(), -1)); });
    QAction *actual = add("zoomActual", QStringLiteral("等倍"), ext::zoomActualKeys());
    // The lower zoom limit doubles as actual size.
    connect(actual, &QAction::triggered, this, [this] { panel_.setZoom(panelzoom::kMin); });
    QAction *full = add("fullScreen", QStringLiteral("全画面表示"), ext::fullScreenKeys());
    connect(full, &QAction::triggered, this, [this] { panel_.toggleFullScreen(); });
    // With several screens, full screen on the one chosen.
    QMenu *screens = menu_->addMenu(QStringLiteral("全画面表示する画面"));
    screens->setObjectName(QStringLiteral("fullScreenOn"));
    // Rebuilt at each opening, because screens can be plugged in or removed and full screen can be
    // entered by shortcut in between.
    connect(menu_, &QMenu::aboutToShow, this, [this, screens, full] {
        full->setText(
            panel_.inFullScreen() ? QStringLiteral("全画面表示を終了") : QStringLiteral("全画面表示"));
        // Deletes the previous entries along with their connections, so no entry keeps a pointer
        // to a screen from an earlier opening.
        screens->clear();
        const QList<QScreen *> all = QGuiApplication::screens();
        // The choice is hidden with a single screen, and also while already in full screen.
        screens->menuAction()->setVisible(all.size() > 1 && !panel_.inFullScreen());
        for (int i = 0; i < all.size(); ++i) {
            QScreen *screen = all[i];
            const QAction *a = screens->addAction(QStringLiteral("%1: %2 (%3 × %4)")
                                                      .arg(i + 1)
                                                      .arg(screen->name())
                                                      .arg(screen->size().width())
                                                      .arg(screen->size().height()));
            connect(a, &QAction::triggered, this, [this, screen] { panel_.enterFullScreen(screen); });
        }
    });
    QAction *led = menu_->addAction(QStringLiteral("LED表示"));
    led->setObjectName(QStringLiteral("ledLook"));
    led->setCheckable(true);
    connect(menu_, &QMenu::aboutToShow, led, [this, led] { led->setChecked(settings_.ledLook); });
    // Uses triggered and not toggled, because the setChecked above would emit toggled and apply
    // and save the settings each time the menu opens.
    connect(led, &QAction::triggered, this, [this](bool on) {
        ext::ExtensionSettings next = settings_;
        next.ledLook = on;
        applySettings(next);
    });
    // Zoom changes during full screen are not kept, so the remembered value stays the one used in
    // the window.
    connect(&panel_, &Form1::zoomChanged, this, [this](double zoom) {
        if (!panel_.inFullScreen())
            keepZoom(zoom);
    });
}

// Does nothing when the panel merely reports back the value that inForce has just set. A real
// change goes into both copies, so it survives the run even when other settings hold for this run
// only.
void Extensions::keepZoom(double zoom)
{
    if (zoom == settings_.zoom)
        return;
    settings_.zoom = zoom;
    stored_.settings.zoom = zoom;
    // Written at exit, not at every step of the wheel.
    zoomToSave_ = true;
}

// The save path is set before the file is read, so saving works even after a damaged file. In that
// case settings_ and stored_ stay as they were and the user is told; any other status takes over
// the loaded contents.
void Extensions::load(const QString &loadPath, const QString &savePath)
{
    savePath_ = savePath;
    const ext::SettingsFileLoad loaded = ext::loadSettingsFile(loadPath);
    if (loaded.status == ext::SettingsFileLoad::Damaged) {
        report(&ctl_,
            QStringLiteral("拡張設定ファイルを読み込めませんでした。既定の拡張設定を使います。\n%1\n%2")
                .arg(loadPath, loaded.error));
        return;
    }
    stored_ = loaded.contents;
    settings_ = stored_.settings;
    inForce();
}

// Works on a copy, so a bad value or a key conflict leaves the current settings untouched. Only
// settings_ changes; stored_ does not, which keeps the value out of the file when only the zoom or
// the last stop is written at exit.
Result<void> Extensions::setForRun(const QString &name, const QString &value)
{
    ext::ExtensionSettings next = settings_;
    if (const Result<void> set = next.set(name, value); !set)
        return set;
    if (const auto clash = next.conflict())
        return Failure { *clash };
    settings_ = next;
    inForce();
    return {};
}

// Makes the settings both current and stored, then writes them at once if a save path is known.
void Extensions::applySettings(const ext::ExtensionSettings &settings)
{
    settings_ = settings;
    stored_.settings = settings;
    inForce();
    // Cleared after inForce, since setting the zoom there can come back through zoomChanged and
    // raise the flag again.
    zoomToSave_ = false;
    // An error message belongs to the dialog once it has been created, and to the operator window
    // before that.
    if (!savePath_.isEmpty())
        save(savePath_, dialog_ ? static_cast<QWidget *>(dialog_) : &ctl_);
}

// Writes stored_, not settings_. A failure is shown to the user here, so callers need only the
// returned flag.
bool Extensions::save(const QString &path, QWidget *messageParent)
{
    // The configuration folder may not exist before the first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const Result<void> saved = ext::saveSettingsFile(path, stored_);
    if (!saved)
        report(messageParent,
            QStringLiteral("拡張設定ファイルを保存できませんでした。\n%1\n%2").arg(path, saved.error()));
    return saved.ok();
}

// The settings take effect: keys at once, the fare views from the stop shown.
void Extensions::inForce()
{
    keyboard_->setKeys(settings_.keys);
    panel_.setZoom(settings_.zoom);
    panel_.setLedLook(settings_.ledLook);
    cycle_->setSettings(settings_);
    // The lamps or the strip say which fares are shown, once there is a
    // choice of fares; the page indicator only while paging.
    const bool kinds = settings_.childFare != ext::ChildFare::Off || settings_.icFare;
    const bool strip = settings_.fareCaption == ext::FareCaption::Strip;
    const bool lamps = settings_.fareCaption == ext::FareCaption::Lamps;
    // A lamp needs both the lamp style and its own fare switched on. With the lamp style, child
    // fare Off and IC on, the call is setLamps(false, true) and the strip shows no fare caption.
    kindLamps_->setLamps(lamps && settings_.childFare != ext::ChildFare::Off, lamps && settings_.icFare);
    // The page indicator does not depend on the caption style, so it can appear along with the
    // lamps.
    captionStrip_->setParts(strip && kinds, settings_.paging && settings_.pageIndicator);
    cycle_->restart(false);
    // Called directly as well, so lamps and strip match the new settings even if the restart
    // reports no change of view. It reads the cycle's current view and so has to come after the
    // restart.
    showFareKind();
}

void Extensions::optionsApplied()
{
    cycle_->restart(true);
}

void Extensions::resume()
{
    if (!settings_.resume || !stored_.lastStop)
        return;
    // A copy, because the queued step below uses it later, when the stored stop may have been
    // replaced.
    const ext::ResumePoint point = *stored_.lastStop;
    // The button is looked up by its object name, with the number in brackets. A stored number
    // that matches no button leaves the backlight alone.
    if (auto *backlight
        = ctl_.findChild<QAbstractButton *>(QStringLiteral("Option4(%1)").arg(point.backlight)))
        backlight->setChecked(true);
    // Set before the route, so that the late-night state is already right when stopShown passes it
    // to the fare cycle.
    if (auto *lateNight = ctl_.findChild<QCheckBox *>(QStringLiteral("Check2")))
        lateNight->setChecked(point.lateNight);
    // The normal route setting, lamp test included; then straight to the stop.
    ctl_.setKeypadEntry(point.routeNo, point.sectionText);
    ctl_.actions().post([this](Continuation done) { ctl_.Command1_Click(1, std::move(done)); });
    ctl_.actions().postNow([this, point]() {
        // Route setting can fail or end with another route. The stored row is used only if a route
        // is loaded and its number matches, since it would mean nothing in a different table.
        if (ctl_.state().RowCount > 0 && ctl_.state().RouteNo == point.routeNo)
            ctl_.showStopSilently(point.curRow);
    });
}

// An empty argument falls back to the path given to load. With neither there is nowhere to write,
// which counts as success.
bool Extensions::saveAtExit(const QString &savePath)
{
    const QString path = savePath.isEmpty() ? savePath_ : savePath;
    if (path.isEmpty())
        return true;
    // With resuming off, the file is written only if the zoom has changed since the last save; the
    // stored stop is left as it is.
    if (!settings_.resume) {
        if (!zoomToSave_)
            return true;
        zoomToSave_ = false;
        return save(path, &ctl_);
    }
    // Resuming on for this run only (--ext) stores the stop too, and only it.
    const OperatingState &state = ctl_.state();
    // With no route loaded the stored stop is cleared, so the next start does not return to one
    // from an earlier run.
    if (state.RowCount > 0)
        stored_.lastStop = ext::ResumePoint { state.RouteNo, QString::number(state.SectionNo), state.CurRow,
            ctl_.selectedBacklight(), ctl_.lateNight() };
    else
        stored_.lastStop.reset();
    return save(path, &ctl_);
}

QString Extensions::chimeFile() const
{
    return settings_.stopRequestChime.isEmpty() ? services_.bundledChime : settings_.stopRequestChime;
}

// Rows count from 0. With five rows, CurRow 3 gives 4 >= 5 and a request is allowed, while CurRow
// 4 gives 5 >= 5 and is refused. With no route loaded, RowCount is 0 and only blanking prevents a
// request.
bool Extensions::stopCanBeRequested() const
{
    // Not over a blanked display, and not at the terminus, where no next
    // stop is left and no データ送り would put the lamp out.
    const OperatingState &state = ctl_.state();
    return !blanked_ && !(state.RowCount > 0 && state.CurRow + 1 >= state.RowCount);
}

// Further presses do nothing while a request is lit, so the chime is not restarted. The lamp is
// lit before any sound is tried and works without a sound service.
void Extensions::requestStop()
{
    if (stopRequested_ || !stopCanBeRequested())
        return;
    setStopRequested(true);
    if (!services_.playSound)
        return;
    if (!settings_.stopRequestVoice || !services_.speak) {
        services_.playSound(chimeFile(), kChimeChannel, {});
        return;
    }
    // The phrase follows the chime, unless the request was over by then.
    const QPointer<Extensions> self(this);
    // The callback may run after this object is gone, hence the guarded pointer. The phrase is
    // read when the callback runs, so a change made during the chime is already used.
    services_.playSound(chimeFile(), kChimeChannel, [self]() {
        if (self && self->stopRequested_)
            self->services_.speak(self->settings_.stopRequestPhrase);
    });
}

void Extensions::setStopRequested(bool on)
{
    stopRequested_ = on;
    stopLamp_->setVisible(on);
    // Brought to the front on lighting, so widgets stacked later on the panel do not cover it.
    if (on)
        stopLamp_->raise();
}

// Created on first use and then reused, with the connections made only at creation; repeating them
// at each opening would apply the settings several times per OK.
ExtensionDialog &Extensions::dialog()
{
    if (!dialog_) {
        dialog_ = new ExtensionDialog(&ctl_);
        dialog_->setWindowModality(Qt::ApplicationModal);
        connect(dialog_, &ExtensionDialog::settingsAccepted, this, &Extensions::applySettings);
        connect(dialog_, &ExtensionDialog::stopRequestTested, this, [this]() {
            // The test lights the lamp afresh each time.
            setStopRequested(false);
            // The usual conditions still hold: over a blanked display or at the terminus, the test
            // only puts the lamp out.
            requestStop();
        });
    }
    return *dialog_;
}

void Extensions::openDialog()
{
    ExtensionDialog &d = dialog();
    // Filled from the settings in force at each opening, so edits cancelled last time do not come
    // back.
    d.setSettings(settings_);
    // Shown without a loop of its own: the panel keeps running behind it.
    d.open();
}

void Extensions::showFareKind()
{
    const ext::FareKind kind = cycle_->current().kind;
    // The two flags are child and IC. ChildIc sets both, Child only the first, Ic only the second,
    // and another kind leaves both dark.
    kindLamps_->setLit(kind == ext::FareKind::Child || kind == ext::FareKind::ChildIc,
        kind == ext::FareKind::Ic || kind == ext::FareKind::ChildIc);
    if (kindLamps_->isVisible())
        kindLamps_->raise();
    // Nothing to name over a blanked display or before a route.
    const QPair<int, int> page = cycle_->currentPage();
    captionStrip_->setView(cycle_->shows() ? ext::fareKindCaption(kind) : QString(), page.first, page.second);
}

// Reports the settings in force, which can differ from those in the file after setForRun.
QJsonObject Extensions::stateJson() const
{
    const ext::FareView view = cycle_->current();
    return QJsonObject {
        { "settings", settings_.toJson() },
        { "showing", ext::fareKindText(view.kind) },
        { "page", view.page },
        { "stopRequest", stopRequested_ },
    };
}

// The cycle is stopped before its records are replaced, and a pending stop request ends with the
// old route. For route 12 the side files are 12ic.hy3, 12child.hy3 and 12icchild.hy3. They are
// loaded even when their view is off, so switching it on later needs no reload; the switches
// decide only whether a problem is reported.
void Extensions::routeLoaded(const QString &fareFolder, const QString &routeName)
{
    cycle_->stop();
    setStopRequested(false);
    cycle_->setIcRecords(loadSideFares(fareFolder, routeName + QStringLiteral("ic"), settings_.icFare,
        QStringLiteral("IC運賃"), QStringLiteral("現金の運賃だけを表示します。")));
    cycle_->setChildRecords(loadSideFares(fareFolder, routeName + QStringLiteral("child"),
        settings_.childFare != ext::ChildFare::Off, QStringLiteral("小児運賃"),
        QStringLiteral("大人の運賃の半額を表示します。")));
    cycle_->setIcChildRecords(loadSideFares(fareFolder, routeName + QStringLiteral("icchild"),
        settings_.icFare && settings_.childFare != ext::ChildFare::Off, QStringLiteral("小児IC運賃"),
        QStringLiteral("IC運賃の半額を表示します。")));
}

// Returns an empty list both for an absent file and for a failed load. fareFolder must end with a
// separator, since the file name is joined directly to it. The section comes from the current
// state, so it must be set before this runs.
QVector<FareRecord> Extensions::loadSideFares(const QString &fareFolder, const QString &route,
    bool reportProblem, const QString &what, const QString &instead)
{
    QVector<FareRecord> records;
    // A route without the file shows what it showed without it, and says
    // nothing; anything else by that name (a folder, a FIFO, a file that
    // cannot be read or is cut short) is said once, when the view is on.
    const QFileInfo file(fareFolder + route + QStringLiteral(".hy3"));
    // exists() follows links and is false for a broken one. Testing isSymLink as well sends that
    // case on to the load, where the failure can be reported.
    if (!file.exists() && !file.isSymLink())
        return records;
    FareTable table;
    const auto loaded = route::load(table, fareFolder, route, ctl_.state().SectionNo);
    if (loaded) {
        // Table rows count from 1 but the list from 0, so table row 1 lands at index 0.
        for (int row = 1; row <= loaded->rowCount; ++row)
            records.append(table.row(row));
        // A warning does not discard anything: the records read are still returned and used.
        if (reportProblem && !loaded->warning.isEmpty())
            report(&ctl_, QStringLiteral("%1のデータ（%2.hy3）：%3").arg(what, route, loaded->warning));
    } else if (reportProblem) {
        report(
            &ctl_, QStringLiteral("%1のデータ（%2.hy3）：%3\n%4").arg(what, route, loaded.error(), instead));
    }
    return records;
}

void Extensions::stopShown(int row)
{
    // The late-night state is read afresh for each stop, so a switch made between stops applies
    // from the next one shown.
    cycle_->stopShown(row, ctl_.lateNight());
}

void Extensions::steppingForward()
{
    // Besides putting out the lamp, this keeps the spoken phrase from following a chime still
    // playing, because the callback in requestStop checks the same flag.
    setStopRequested(false);
}

void Extensions::displayBlanked(bool blank)
{
    // Kept so that stopCanBeRequested can refuse requests while blanked. Unblanking only clears
    // the flag; neither the cycle nor the lamp is started again here.
    blanked_ = blank;
    if (blank) {
        cycle_->stop();
        setStopRequested(false);
    }
}
