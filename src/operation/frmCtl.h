#pragma once

#include "announce/TapeHost.h"
#include "core/operation/ActionQueue.h"
#include "core/operation/OperatingState.h"
#include "core/settings/SettingsError.h"
#include "core/settings/SettingsRecords.h"
#include "core/window/OuterPlacement.h"
#include "operation/OperationObserver.h"
#include "operation/OperationServices.h"
#include "options/PanelApplier.h"
#include "options/TicketPreviewHost.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>
#include <array>
#include <optional>

class Form1;
class FareTable;
struct OptionsModel;
class EntryFrame;
class FaceButton;
class DigitDrum;
class QLabel;
class QPushButton;
class QCheckBox;
class QScrollBar;
class QGroupBox;
class QButtonGroup;
class TapeController;
class TicketPicture;
class QComboBox;
class QMenu;
class QAction;

// The operator's control panel "集中操作盤": route entry, route setting,
// stepping, blanking and the operator controls. Every handler runs through
// the action queue, so input that arrives while an action waits (the lamp
// test, a synchronous sound) is handled after it, in order.
class frmCtl : public QWidget, public TapeHost, public BacklightButtons, public TicketPreviewHost {
    Q_OBJECT
public:
    // The backlight buttons apply through `applier`, which follows them.
    frmCtl(Form1 &panel, OptionsModel &options, FareTable &fares, PanelApplier &applier,
        OperationServices services);
    ~frmCtl() override;

    // The load of the control panel: caption of the panel window, key regions.
    void Form_Load(const QString &modelName);

    // Handlers, named as on the device.
    void CommandButton1_Click(int index);
    void List2_Click(int index);
    void List3_Click(int index);
    void Frame1_DblClick(int index);
    void Command1_Click(int index, Continuation done);
    void Command2_Click(int index, Continuation done);
    void Check1_Click(bool blank);
    void HScroll1_Change(int index);
    void Option4_Click(int index);
    void Command4_Click(Continuation done);
    void Command8_Click();
    void Check4_Click(bool open);
    void picSeirikenPrev_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    void MnuHideCopy_Click();

    void DispData(int row);

    // The announcement module behind the tape group's buttons.
    void attachTape(TapeController *tape);

    // TapeHost: the tape group as the announcement module drives it.
    void setTapeGroupEnabled(bool enabled) override;
    void setTapeButtonsEnabled(bool enabled) override;
    void setTapeCaption(const QString &caption) override;
    void setTapeToolTip(const QString &toolTip) override;
    void stepData(DataStep direction, Continuation done) override;
    const OptionsModel &options() const override { return options_; }
    QWidget *dialogOwner() override { return this; }

    // TicketPreviewHost: the preview area as loading a plug-in changes it.
    void setPreviewSize(int width, int height) override;
    void addCompanies(const QStringList &names) override;
    void clearCompanies() override;
    void previewOptionsApplied() override { showTicketAtOnce(); }

    // The ticket picture as it stands, and the preview part of the headless
    // state: its size, the company list, every drawing step of the run and
    // the clipboard's picture.
    const QImage &previewImage() const;
    QJsonObject previewStateJson() const;

    // The control panel's part of the settings file.
    CtrlDataInfo GetCtrlDataInfo() const;
    Result<void, SettingsError> SetCtrlDataInfo(const CtrlDataInfo &record);

    int EntryView() const { return entryView_; }
    // The digit lists of the view behind the keypad are made when that view
    // first comes to the front, or earlier when something asks for them by
    // name: the window shows sooner without them.
    void ensureDigitLists();
    int selectedBacklight() const override;
    // "深夜料金" checked.
    bool lateNight() const;
    const OperatingState &state() const { return state_; }
    ActionQueue &actions() { return actions_; }

    // Told of route setting, stops shown, stepping and blanking.
    void setObserver(OperationObserver *observer) { observer_ = observer; }

    // True when the operator can reach `control` as with the mouse: enabled,
    // shown, and not inside the entry view that lies behind the other.
    bool reachable(const QWidget *control) const;
    // Tab and Shift+Tab: the focus to the next (previous) control that
    // takes it and that the mouse could reach, so never into the preview
    // area while the window is narrow. False when there is none.
    bool focusNextControl(bool next);

    // Puts a route and a section into the keypad's displays, as keyed.
    void setKeypadEntry(const QString &route, const QString &section);
    // Moves to stop `curRow` (0-based) of the loaded route and shows it,
    // without the stepping sounds in between.
    void showStopSilently(int curRow);

    // The lamp test's pause; the benchmark shortens it.
    void setLampTestMs(int ms) { lampTestMs_ = ms; }
    // The clock of the tickets' dates and times; tests set their own.
    void setClock(std::function<QDateTime()> clock) { services_.clock = std::move(clock); }

    // Window position in twips (the settings file's unit): that of the
    // narrow window, also while the widened one is shifted to stay on the
    // screen.
    QPoint positionTwips() const;
    void setPositionTwips(QPoint position);
    // Places the narrow window's outer corner where `narrow` says for the
    // narrow window's outer size, the widened one shifted to stay on the
    // screen.
    void placeNarrow(OuterPlacement::Target narrow);

    // The operating part of the headless state.
    QJsonObject stateJson() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The control panel is the panel window's transient: window managers keep
    // it above the panel, also above a panel in full screen, without changing
    // its flags (which would make its native window anew).
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override { return focusNextControl(next); }

private:
    void buildEntryViews();
    void buildKeypad(EntryFrame *frame);
    void buildDigitLists(EntryFrame *frame);
    void buildStepping();
    void buildFrame6();
    void buildBacklight();
    void buildTapeGroup();
    void buildButtons();
    // Connects a control's signal to a handler that runs through the queue.
    void onClick(QPushButton *button, std::function<void()> handler);

    bool loadRoute(int entryIndex);
    void finishRouteSetting(Continuation done);
    void waitLampTest(qint64 shownMs, Continuation done);
    void playSound(const QString &file, const QString &alias, bool wait, Continuation then);
    void buildPreviewArea();
    void drawTicket(int row, const QString &date);
    // The date the ticket of a stop shown now carries.
    QString ticketDate() const;
    // With the preview in use and open over a white box (switched on since
    // the last stop was shown), the current stop's ticket is drawn at once
    // rather than at the next stop.
    void showTicketAtOnce();
    void placeNarrowAt(QPoint outerTopLeft);
    QDateTime now() const;

    Form1 &panel_;
    OptionsModel &options_;
    FareTable &fares_;
    PanelApplier &applier_;
    OperationServices services_;
    OperatingState state_;
    ActionQueue actions_;
    int lampTestMs_;
    bool routeEntry_ = false; // digit keys go to the route display
    int entryView_ = 0;

    std::array<EntryFrame *, 2> frame1_ {};
    std::array<QLabel *, 3> label2_ {};
    std::array<FaceButton *, 12> keys_ {};
    std::array<QPushButton *, 2> command1_ {};
    std::array<DigitDrum *, 5> list2_ {};
    std::array<DigitDrum *, 3> list3_ {};
    QLabel *listBar_ = nullptr; // lies over the route lists
    std::array<QPushButton *, 2> command2_ {};
    QPushButton *check1_ = nullptr;
    QGroupBox *frame6_ = nullptr;
    QCheckBox *check2_ = nullptr;
    std::array<QScrollBar *, 2> hScroll1_ {};
    std::array<QLabel *, 2> label1_ {};
    QGroupBox *frame2_ = nullptr;
    std::array<QPushButton *, 3> option4_ {};
    QButtonGroup *backlightGroup_ = nullptr;
    QGroupBox *grpM_Tape_ = nullptr;
    std::array<QPushButton *, 4> tapeButtons_ {}; // 戻し, 送り, ■, 調整
    TapeController *tape_ = nullptr;
    OperationObserver *observer_ = nullptr;
    QPushButton *check4_ = nullptr;
    TicketPicture *picSeirikenPrev_ = nullptr;
    QComboBox *combo1_ = nullptr;
    QMenu *mnuHide_ = nullptr;
    QAction *mnuHideCopy_ = nullptr;
    QJsonArray draws_;
    bool ticketShown_ = false; // the picture holds a drawn ticket, not the white box
    int previewShift_ = 0; // pixels the widened window stands left of the narrow one
    OuterPlacement::Target narrowTarget_; // of the last placement
};
