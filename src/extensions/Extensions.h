#pragma once

#include "core/extensions/ExtensionSettingsFile.h"
#include "core/fare/FareRecord.h"
#include "core/value/Continuation.h"
#include "operation/OperationObserver.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>

class ExtensionDialog;
class FareCaptionStrip;
class FareKindLamps;
class FareTable;
class FareViewCycle;
class Form1;
class KeyboardOperation;
class QMenu;
class QWidget;
class StopRequestLamp;
class frmCtl;
struct OptionsModel;

// What this program adds to the device, in one place: the panel window's
// context menu and its "拡張設定" dialog, the settings file of its own beside
// the ".in4", keyboard operation, paging past 24 tickets, child and IC
// fares, the stop-request lamp and resuming the last stop. With its
// settings at their defaults the specified windows and files behave as if
// it were not there.
class Extensions : public QObject, public OperationObserver {
    Q_OBJECT
public:
    struct Services {
        // Plays a sound file on a channel; `then` (when given) runs once it
        // has ended, or at once when nothing plays.
        std::function<void(const QString &file, const QString &alias, Continuation then)> playSound;
        // Says a text in the announcements' voice; nothing without speech.
        std::function<void(const QString &text)> speak;
        // The chime that comes with the program.
        QString bundledChime;
    };

    Extensions(
        Form1 &panel, frmCtl &ctl, const OptionsModel &options, const FareTable &fares, Services services);
    ~Extensions() override;

    // Reads the settings file `loadPath` (a damaged one is reported once and
    // left alone); saving goes to `savePath`.
    void load(const QString &loadPath, const QString &savePath);
    // A setting for this run only (--ext), after the file.
    Result<void> setForRun(const QString &name, const QString &value);

    const ext::ExtensionSettings &settings() const { return settings_; }
    // New settings as chosen in the dialog: in force at once and saved.
    void applySettings(const ext::ExtensionSettings &settings);

    // With resuming on, sets the stored route again and steps to its stop.
    void resume();
    // At exit (and for --save-settings): the file, with the stop to resume
    // at, when resuming is on, or with the zoom chosen on the panel when it
    // changed. `savePath` overrides the file's place.
    bool saveAtExit(const QString &savePath = {});

    // The options were applied: the labels show their first page again.
    void optionsApplied();

    // "つぎ とまります": lights the lamp and plays the chime, unless lit or
    // no stop can be requested (stopCanBeRequested).
    void requestStop();
    bool stopCanBeRequested() const;
    bool stopRequested() const { return stopRequested_; }

    QMenu *contextMenu() const { return menu_; }
    ExtensionDialog &dialog();
    void openDialog();
    KeyboardOperation &keyboard() { return *keyboard_; }
    FareViewCycle &fareViews() { return *cycle_; }

    // {"settings", "showing", "page", "stopRequest"}.
    QJsonObject stateJson() const;

    // OperationObserver.
    void routeLoaded(const QString &fareFolder, const QString &routeName) override;
    void stopShown(int row) override;
    void steppingForward() override;
    void displayBlanked(bool blank) override;

private:
    // The records of the side fare file `route`.hy3 (IC or child fares) of
    // the fare folder; none without the file. A file that cannot be read is
    // reported when `reportProblem`, saying what is shown `instead`.
    QVector<FareRecord> loadSideFares(const QString &fareFolder, const QString &route, bool reportProblem,
        const QString &what, const QString &instead);
    void inForce();
    bool save(const QString &path, QWidget *messageParent);
    void setStopRequested(bool on);
    void addViewActions();
    // A zoom chosen on the panel itself (wheel, keys, menu): kept in the file.
    void keepZoom(double zoom);
    void showFareKind();
    QString chimeFile() const;

    Form1 &panel_;
    frmCtl &ctl_;
    const OptionsModel &options_;
    Services services_;
    ext::ExtensionSettings settings_; // in force
    ext::SettingsFileContents stored_; // as the file holds them
    QString savePath_;
    QMenu *menu_ = nullptr;
    QPointer<ExtensionDialog> dialog_;
    KeyboardOperation *keyboard_ = nullptr;
    FareViewCycle *cycle_ = nullptr;
    FareKindLamps *kindLamps_ = nullptr;
    FareCaptionStrip *captionStrip_ = nullptr;
    StopRequestLamp *stopLamp_ = nullptr;
    bool stopRequested_ = false;
    bool blanked_ = false;
    bool zoomToSave_ = false; // a zoom chosen on the panel, kept at exit
};
