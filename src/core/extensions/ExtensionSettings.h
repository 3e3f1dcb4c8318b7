#pragma once

#include "core/value/Result.h"

#include <QJsonObject>
#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The settings of what this program adds to the device: keyboard operation,
// paging past 24 tickets, child and IC fares, the stop-request lamp and
// resuming the last route. Everything that changes the display is off by
// default, so that without a settings file of its own the program behaves
// exactly as the device software.
namespace ext {

enum class ChildFare { Off, Alternate, Only };

// What the fare cells show: adult cash fares, child cash fares, adult IC
// fares, child IC fares.
enum class FareKind { Cash, Child, Ic, ChildIc };
constexpr int kFareKinds = 4;
QString fareKindText(FareKind kind); // "cash", "child", "ic", "childIc"
std::optional<FareKind> fareKindNamed(const QString &text);
// What the operator reads for it: 大人現金, 小児現金, 大人IC, 小児IC.
QString fareKindCaption(FareKind kind);

// One view of the fare cycle: its fares and how long it stays, in seconds
// (0: the alternating time).
struct CycleStep {
    FareKind kind = FareKind::Cash;
    int seconds = 0;

    bool operator==(const CycleStep &o) const { return kind == o.kind && seconds == o.seconds; }
};
using FareCycle = QList<CycleStep>;
// Adult cash, child cash, adult IC, child IC, each the alternating time.
FareCycle defaultFareCycle();
// "cash, child:5, ic, childIc": every view once, in its order; nothing when
// a view is missing, repeated, unknown or its time outside 1..10.
std::optional<FareCycle> parseFareCycle(const QString &text);
QString fareCycleText(const FareCycle &cycle);

// How the display says which fares it shows: the small 「小児」「IC」 lamps,
// a caption strip under the cells naming the view, or the digits' colour.
enum class FareCaption { Lamps, Strip, Colour };
QString fareCaptionText(FareCaption caption); // "lamps", "strip", "colour"

// The phrase said after the stop-request chime unless another is chosen.
QString defaultStopRequestPhrase();

// An operator action that keys can trigger, in the order the settings dialog
// lists them.
struct KeyAction {
    QString name; // as in "keys.<name>"
    QString caption; // what the operator reads in the dialog
    QStringList defaultKeys; // key names, portable text (QKeySequence)
};
const std::vector<KeyAction> &keyActions();
const KeyAction *keyAction(const QString &name);

// The keys of the panel's view: zoom in, zoom out, zoom 1, full screen.
QList<QKeySequence> zoomInKeys();
QList<QKeySequence> zoomOutKeys();
QList<QKeySequence> zoomActualKeys();
QList<QKeySequence> fullScreenKeys();
// What the program uses `key` (portable text, as parseKeys gives it) for
// itself, so that it cannot be an action's key: the view's keys above and
// Tab and Shift+Tab, which move the focus. Nothing for a key that is free.
std::optional<QString> reservedUse(const QString &key);
// Why a reserved key is refused, for the operator.
QString reservedKeyText(const QString &key, const QString &use);

constexpr int kMinSeconds = 1;
constexpr int kMaxSeconds = 10;
constexpr int kDefaultSeconds = 3;

struct ExtensionSettings {
    QMap<QString, QStringList> keys; // action name → its keys
    bool paging = false;
    int pagingSeconds = kDefaultSeconds;
    ChildFare childFare = ChildFare::Off;
    bool icFare = false;
    int alternateSeconds = kDefaultSeconds;
    FareCycle fareCycle = defaultFareCycle(); // the order of the fare views
    FareCaption fareCaption = FareCaption::Lamps;
    bool pageIndicator = false; // "1/3" while a view has several pages
    QString stopRequestChime; // empty: the chime that comes with the program
    bool stopRequestVoice = false; // the phrase spoken after the chime
    QString stopRequestPhrase = defaultStopRequestPhrase();
    bool resume = false;
    double zoom = 1.0; // the panel window's, panelzoom::kMin..kMax in steps
    bool ledLook = false; // "LED表示": the displays drawn as LED modules look

    ExtensionSettings();

    // Every setting's name, as "--ext" and the headless state spell it.
    static QStringList names();

    // One setting by name, from its text form. On a bad name or value
    // nothing changes and the reason is returned.
    Result<void> set(const QString &name, const QString &value);
    // The keys of one action, each name a key.
    Result<void> setKeys(const QString &action, const QStringList &names);
    // The text form of a setting ("" for an unknown name).
    QString text(const QString &name) const;

    // How long a view of `kind` that is a single page stays, in ms.
    int viewSecondsMs(FareKind kind) const;

    // A key that two actions share, as a reason; nothing when all differ.
    std::optional<QString> conflict() const;

    // {"keys.digit0": "0", …, "paging": false, …} for the headless state.
    QJsonObject toJson() const;

    bool operator==(const ExtensionSettings &o) const;
    bool operator!=(const ExtensionSettings &o) const { return !(*this == o); }
};

// Key names in their canonical text ("Space, Right" gives Space and Right);
// nothing when a name is not a single key.
std::optional<QStringList> parseKeys(const QString &text);
std::optional<QStringList> parseKeys(const QStringList &names);
QString keysText(const QStringList &keys);

QString childFareText(ChildFare mode);

// Where the operator was when the program last ended, for resuming there.
struct ResumePoint {
    QString routeNo; // as entered
    QString sectionText;
    int curRow = 0;
    int backlight = 0;
    bool lateNight = false;

    bool operator==(const ResumePoint &o) const
    {
        return routeNo == o.routeNo && sectionText == o.sectionText && curRow == o.curRow
            && backlight == o.backlight && lateNight == o.lateNight;
    }
};

} // namespace ext
