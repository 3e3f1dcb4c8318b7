/*
 * Holds a set of named settings, each with a text form, and checks what is put into them. names
 * lists the settings; set parses a text into the field of that name, text writes the field back
 * and toJson gathers them all. Key settings go on to setKeys, which brings key names into one
 * canonical spelling and refuses reserved keys; conflict can then look for a key held by two
 * actions. The small parse and text functions mirror each other, so a changed word or format has
 * to change on both sides.
 */
#include "core/extensions/ExtensionSettings.h"

#include "core/panel/PanelZoom.h"

#include <QKeySequence>

namespace ext {

namespace {

const QString kKeysPrefix = QStringLiteral("keys.");

std::vector<KeyAction> makeKeyActions()
{
    std::vector<KeyAction> actions;
    for (int d = 0; d <= 9; ++d)
        actions.push_back(
            { QStringLiteral("digit%1").arg(d), QStringLiteral("数字 %1").arg(d), { QString::number(d) } });
    const auto add = [&actions](const char *name, const char *caption, QStringList keys) {
        actions.push_back({ QString::fromLatin1(name), QString::fromUtf8(caption), std::move(keys) });
    };
    // The default keys do not pass through parseKeys, so they must already be in Qt's portable
    // spelling (Esc, not Escape); conflict compares them as text.
    add("route", "系統", { "S" });
    add("section", "区間", { "K" });
    // Qt tells the main Return key from the keypad's Enter, so both are listed.
    add("reset", "リセット", { "Return", "Enter" });
    add("next", "データ送り", { "Space", "Right" });
    add("back", "データ戻し", { "Left" });
    add("blank", "表示消去", { "B" });
    add("lateNight", "深夜料金", { "N" });
    add("backlightOff", "バックライト OFF", { "F1" });
    add("backlightOn1", "バックライト ON1", { "F2" });
    add("backlightOn2", "バックライト ON2", { "F3" });
    add("tapeNext", "放送 送り", { "F5" });
    add("tapeBack", "放送 戻し", { "F6" });
    add("tapeStop", "放送 ■", { "Esc" });
    add("stopRequest", "つぎ とまります", { "Z" });
    return actions;
}

// Takes exactly true or false; other words, capitals or spaces around them give nothing.
std::optional<bool> parseBool(const QString &text)
{
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

std::optional<int> parseSeconds(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < kMinSeconds || n > kMaxSeconds)
        return std::nullopt;
    return n;
}

} // namespace

// Built at the first call and not changed after, so the pointers keyAction returns stay valid.
const std::vector<KeyAction> &keyActions()
{
    static const std::vector<KeyAction> actions = makeKeyActions();
    return actions;
}

const KeyAction *keyAction(const QString &name)
{
    for (const KeyAction &action : keyActions())
        if (action.name == name)
            return &action;
    return nullptr;
}

QList<QKeySequence> zoomInKeys()
{
    // Ctrl++ is Ctrl+= or Ctrl+; on most keyboards, where + takes Shift.
    return { QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
        QKeySequence(Qt::CTRL | Qt::Key_Semicolon) };
}

QList<QKeySequence> zoomOutKeys()
{
    return { QKeySequence(Qt::CTRL | Qt::Key_Minus) };
}

QList<QKeySequence> zoomActualKeys()
{
    return { QKeySequence(Qt::CTRL | Qt::Key_0) };
}

QList<QKeySequence> fullScreenKeys()
{
    return { QKeySequence(Qt::Key_F11) };
}

// Compares key sequences rather than text, so case does not matter: f11 finds the full-screen use.
// No value means that the key has none of these uses.
std::optional<QString> reservedUse(const QString &key)
{
    const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::PortableText);
    // Shift+Tab can arrive in Qt as Backtab, with or without Shift, so each form is listed.
    const struct {
        QList<QKeySequence> keys;
        const char *use;
    } uses[] = {
        { zoomInKeys(), "拡大" },
        { zoomOutKeys(), "縮小" },
        { zoomActualKeys(), "等倍" },
        { fullScreenKeys(), "全画面表示" },
        { { QKeySequence(Qt::Key_Tab), QKeySequence(Qt::Key_Backtab), QKeySequence(Qt::SHIFT | Qt::Key_Tab),
              QKeySequence(Qt::SHIFT | Qt::Key_Backtab) },
            "フォーカスの移動" },
    };
    for (const auto &u : uses)
        if (u.keys.contains(sequence))
            return QString::fromUtf8(u.use);
    return std::nullopt;
}

QString reservedKeyText(const QString &key, const QString &use)
{
    return QStringLiteral("キー「%1」は%2に使われているため割り当てられません").arg(key, use);
}

std::optional<QStringList> parseKeys(const QString &text)
{
    return parseKeys(text.split(u','));
}

// Empty parts are skipped, so an empty list is a valid result and leaves the action without a key.
// One name that does not parse refuses the whole list.
std::optional<QStringList> parseKeys(const QStringList &names)
{
    QStringList keys;
    for (const QString &part : names) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
        // One name must be one key press: "Ctrl+K, Ctrl+C" as a single name counts 2 and is
        // refused.
        if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
            return std::nullopt;
        // Kept in Qt's own spelling: return and Return both become Return, and the second is
        // dropped. conflict relies on this.
        const QString canonical = sequence.toString(QKeySequence::PortableText);
        if (!keys.contains(canonical))
            keys << canonical;
    }
    return keys;
}

QString keysText(const QStringList &keys)
{
    return keys.join(QStringLiteral(", "));
}

// cash is also the default, so a kind added without a case here would be written as cash.
QString fareKindText(FareKind kind)
{
    switch (kind) {
    case FareKind::Child:
        return QStringLiteral("child");
    case FareKind::Ic:
        return QStringLiteral("ic");
    case FareKind::ChildIc:
        return QStringLiteral("childIc");
    default:
        return QStringLiteral("cash");
    }
}

// Tries the text of each kind in turn, so the spelling lives only in fareKindText. This needs the
// enumerators to run from 0 to kFareKinds - 1.
std::optional<FareKind> fareKindNamed(const QString &text)
{
    for (int k = 0; k < kFareKinds; ++k)
        if (text == fareKindText(FareKind(k)))
            return FareKind(k);
    return std::nullopt;
}

QString fareKindCaption(FareKind kind)
{
    switch (kind) {
    case FareKind::Child:
        return QStringLiteral("小児現金");
    case FareKind::Ic:
        return QStringLiteral("大人IC");
    case FareKind::ChildIc:
        return QStringLiteral("小児IC");
    default:
        return QStringLiteral("大人現金");
    }
}

// Each kind once, in the order of the enumeration; 0 seconds means no time of its own, and
// viewSecondsMs then uses alternateSeconds.
FareCycle defaultFareCycle()
{
    FareCycle cycle;
    for (int k = 0; k < kFareKinds; ++k)
        cycle.append({ FareKind(k), 0 });
    return cycle;
}

// Reads steps separated by commas, each a kind with optional seconds, as in cash:5 or plain ic;
// parseSeconds sets the limits. The order in the text becomes the order of the cycle.
std::optional<FareCycle> parseFareCycle(const QString &text)
{
    FareCycle cycle;
    for (const QString &part : text.split(u',')) {
        const QString step = part.trimmed();
        // Without a colon indexOf gives -1 and the whole step is the kind. A colon with nothing
        // after it is refused, since empty text is no number.
        const int colon = step.indexOf(u':');
        const auto kind = fareKindNamed(colon < 0 ? step : step.left(colon).trimmed());
        if (!kind)
            return std::nullopt;
        int seconds = 0;
        if (colon >= 0) {
            const auto n = parseSeconds(step.mid(colon + 1).trimmed());
            if (!n)
                return std::nullopt;
            seconds = *n;
        }
        for (const CycleStep &earlier : cycle)
            if (earlier.kind == *kind)
                return std::nullopt;
        cycle.append({ *kind, seconds });
    }
    // Duplicates are already refused, so the right count means that no kind is missing.
    if (cycle.size() != kFareKinds)
        return std::nullopt;
    return cycle;
}

// A step of 0 seconds is written without a number, which parseFareCycle reads back as 0.
QString fareCycleText(const FareCycle &cycle)
{
    QStringList steps;
    for (const CycleStep &step : cycle)
        steps << fareKindText(step.kind)
                + (step.seconds > 0 ? QStringLiteral(":%1").arg(step.seconds) : QString());
    return steps.join(QStringLiteral(", "));
}

QString fareCaptionText(FareCaption caption)
{
    switch (caption) {
    case FareCaption::Strip:
        return QStringLiteral("strip");
    case FareCaption::Colour:
        return QStringLiteral("colour");
    default:
        return QStringLiteral("lamps");
    }
}

QString defaultStopRequestPhrase()
{
    return QStringLiteral("次、止まります。");
}

QString childFareText(ChildFare mode)
{
    switch (mode) {
    case ChildFare::Alternate:
        return QStringLiteral("alternate");
    case ChildFare::Only:
        return QStringLiteral("only");
    default:
        return QStringLiteral("off");
    }
}

// Makes an entry for each action, so a key setting that was never set still shows its default in
// text and takes part in conflict.
ExtensionSettings::ExtensionSettings()
{
    for (const KeyAction &action : keyActions())
        keys.insert(action.name, action.defaultKeys);
}

// toJson walks this list, so a setting left out here does not appear in the JSON.
QStringList ExtensionSettings::names()
{
    QStringList list;
    for (const KeyAction &action : keyActions())
        list << kKeysPrefix + action.name;
    list << QStringLiteral("paging") << QStringLiteral("pagingSeconds") << QStringLiteral("childFare")
         << QStringLiteral("icFare") << QStringLiteral("alternateSeconds")
         << QStringLiteral("stopRequestChime") << QStringLiteral("resume") << QStringLiteral("zoom")
         << QStringLiteral("ledLook") << QStringLiteral("fareCycle") << QStringLiteral("fareCaption")
         << QStringLiteral("pageIndicator") << QStringLiteral("stopRequestVoice")
         << QStringLiteral("stopRequestPhrase");
    return list;
}

// A failure leaves the old value in place, as a field is assigned only once its value is accepted.
// Setting names must match exactly, capitals included.
Result<void> ExtensionSettings::set(const QString &name, const QString &value)
{
    const auto bad
        = [&]() { return Failure { QStringLiteral("%1: \"%2\" is not a valid value").arg(name, value) }; };
    if (name.startsWith(kKeysPrefix))
        return setKeys(name.mid(kKeysPrefix.size()), value.split(u','));
    if (name == QLatin1String("paging") || name == QLatin1String("icFare") || name == QLatin1String("resume")
        || name == QLatin1String("ledLook") || name == QLatin1String("pageIndicator")
        || name == QLatin1String("stopRequestVoice")) {
        // The chain below ends in ledLook: a name added to the condition above but not to the
        // chain would overwrite ledLook.
        const auto b = parseBool(value);
        if (!b)
            return bad();
        (name == QLatin1String("paging")                    ? paging
                : name == QLatin1String("icFare")           ? icFare
                : name == QLatin1String("resume")           ? resume
                : name == QLatin1String("pageIndicator")    ? pageIndicator
                : name == QLatin1String("stopRequestVoice") ? stopRequestVoice
                                                            : ledLook)
            = *b;
        return {};
    }
    if (name == QLatin1String("fareCycle")) {
        const auto cycle = parseFareCycle(value);
        if (!cycle)
            return bad();
        fareCycle = *cycle;
        return {};
    }
    if (name == QLatin1String("fareCaption")) {
        for (FareCaption caption : { FareCaption::Lamps, FareCaption::Strip, FareCaption::Colour })
            if (value == fareCaptionText(caption)) {
                fareCaption = caption;
                return {};
            }
        return bad();
    }
    if (name == QLatin1String("stopRequestPhrase")) {
        // Said as it is written; nothing to say is no phrase.
        if (value.trimmed().isEmpty())
            return bad();
        stopRequestPhrase = value.trimmed();
        return {};
    }
    if (name == QLatin1String("zoom")) {
        const auto z = panelzoom::parse(value);
        if (!z)
            return bad();
        zoom = *z;
        return {};
    }
    if (name == QLatin1String("pagingSeconds") || name == QLatin1String("alternateSeconds")) {
        const auto n = parseSeconds(value);
        if (!n)
            return bad();
        (name == QLatin1String("pagingSeconds") ? pagingSeconds : alternateSeconds) = *n;
        return {};
    }
    if (name == QLatin1String("childFare")) {
        for (ChildFare mode : { ChildFare::Off, ChildFare::Alternate, ChildFare::Only })
            if (value == childFareText(mode)) {
                childFare = mode;
                return {};
            }
        return bad();
    }
    if (name == QLatin1String("stopRequestChime")) {
        stopRequestChime = value;
        return {};
    }
    return Failure { QStringLiteral("unknown setting: %1").arg(name) };
}

// Checks the action, then the spelling, then the reserved keys, and stores only at the end. A key
// that another action holds is accepted, so two actions can trade keys one call at a time;
// conflict finds what is left.
Result<void> ExtensionSettings::setKeys(const QString &action, const QStringList &names)
{
    if (!keyAction(action))
        return Failure { QStringLiteral("unknown setting: %1%2").arg(kKeysPrefix, action) };
    const auto parsed = parseKeys(names);
    if (!parsed)
        return Failure {
            QStringLiteral("%1%2: \"%3\" is not a valid value").arg(kKeysPrefix, action, names.join(u','))
        };
    for (const QString &key : *parsed)
        if (const auto use = reservedUse(key))
            return Failure {
                QStringLiteral("%1%2: %3").arg(kKeysPrefix, action, reservedKeyText(key, *use))
            };
    keys[action] = *parsed;
    return {};
}

// Writes the form that set reads. An unknown name gives an empty text rather than a failure.
QString ExtensionSettings::text(const QString &name) const
{
    if (name.startsWith(kKeysPrefix))
        return keysText(keys.value(name.mid(kKeysPrefix.size())));
    if (name == QLatin1String("paging"))
        return boolText(paging);
    if (name == QLatin1String("pagingSeconds"))
        return QString::number(pagingSeconds);
    if (name == QLatin1String("childFare"))
        return childFareText(childFare);
    if (name == QLatin1String("icFare"))
        return boolText(icFare);
    if (name == QLatin1String("alternateSeconds"))
        return QString::number(alternateSeconds);
    if (name == QLatin1String("stopRequestChime"))
        return stopRequestChime;
    if (name == QLatin1String("resume"))
        return boolText(resume);
    if (name == QLatin1String("zoom"))
        return panelzoom::text(zoom);
    if (name == QLatin1String("ledLook"))
        return boolText(ledLook);
    if (name == QLatin1String("fareCycle"))
        return fareCycleText(fareCycle);
    if (name == QLatin1String("fareCaption"))
        return fareCaptionText(fareCaption);
    if (name == QLatin1String("pageIndicator"))
        return boolText(pageIndicator);
    if (name == QLatin1String("stopRequestVoice"))
        return boolText(stopRequestVoice);
    if (name == QLatin1String("stopRequestPhrase"))
        return stopRequestPhrase;
    return QString();
}

// Maps each key to the first action that has it and reports the first key met again. With S on
// both route and section, owner already holds S when section is reached, and the message gives
// route's caption, then section's.
std::optional<QString> ExtensionSettings::conflict() const
{
    QMap<QString, QString> owner;
    for (const KeyAction &action : keyActions())
        for (const QString &key : keys.value(action.name)) {
            if (owner.contains(key))
                return QStringLiteral("キー「%1」が「%2」と「%3」の両方に割り当てられています")
                    .arg(key, keyAction(owner.value(key))->caption, action.caption);
            owner.insert(key, action.name);
        }
    return std::nullopt;
}

// Settings named in the branches go in with the type of their field; the rest, key lists included,
// go in as strings from text(). A new number or boolean needs its own branch to avoid becoming a
// string.
QJsonObject ExtensionSettings::toJson() const
{
    QJsonObject o;
    for (const QString &name : names()) {
        if (name == QLatin1String("paging"))
            o[name] = paging;
        else if (name == QLatin1String("icFare"))
            o[name] = icFare;
        else if (name == QLatin1String("resume"))
            o[name] = resume;
        else if (name == QLatin1String("ledLook"))
            o[name] = ledLook;
        else if (name == QLatin1String("pageIndicator"))
            o[name] = pageIndicator;
        else if (name == QLatin1String("stopRequestVoice"))
            o[name] = stopRequestVoice;
        else if (name == QLatin1String("zoom"))
            o[name] = zoom;
        else if (name == QLatin1String("pagingSeconds"))
            o[name] = pagingSeconds;
        else if (name == QLatin1String("alternateSeconds"))
            o[name] = alternateSeconds;
        else
            o[name] = text(name);
    }
    return o;
}

// Compares field by field, so a new field has to be added here or a change to it goes unnoticed.
bool ExtensionSettings::operator==(const ExtensionSettings &o) const
{
    return keys == o.keys && paging == o.paging && pagingSeconds == o.pagingSeconds
        && childFare == o.childFare && icFare == o.icFare && alternateSeconds == o.alternateSeconds
        && stopRequestChime == o.stopRequestChime && resume == o.resume && zoom == o.zoom
        && ledLook == o.ledLook && fareCycle == o.fareCycle && fareCaption == o.fareCaption
        && pageIndicator == o.pageIndicator && stopRequestVoice == o.stopRequestVoice
        && stopRequestPhrase == o.stopRequestPhrase;
}

// The time in milliseconds for one kind: its own seconds if above 0, else alternateSeconds. A step
// of 5 seconds gives 5000; a step of 0 with alternateSeconds at 3 gives 3000.
int ExtensionSettings::viewSecondsMs(FareKind kind) const
{
    for (const CycleStep &step : fareCycle)
        if (step.kind == kind && step.seconds > 0)
            return step.seconds * 1000;
    return alternateSeconds * 1000;
}

} // namespace ext
