// The headless state: everything a script can check after its presses.
#include "announce/TapeController.h"
#include "app/Program.h"
#include "app/SoundTrack.h"
#include "audio/SoundSpeechLoader.h"
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/panel/FareCells.h"
#include "core/settings/SettingsRecords.h"
#include "extensions/Extensions.h"
#include "operation/frmCtl.h"
#include "options/frmOption.h"
#include "panel/Form1.h"
#include "panel/TicketNumberLabels.h"
#include "reslib/Interaction.h"

#include <QJsonArray>

namespace {

// The JSON type follows the tag, so a script can tell the number 0 from the text "0". What is
// neither an integer nor a double goes out as text.
QJsonValue valueJson(const TaggedValue &value)
{
    if (value.isInteger())
        return QJsonValue(value.integer());
    if (value.isDouble())
        return QJsonValue(value.real());
    return QJsonValue(value.text());
}

QJsonObject cellJson(const M_Degit &cell)
{
    // "text" is what the cell shows and "value" what it holds, so the effect of the digit count,
    // shift and zero settings can be checked against its source.
    return QJsonObject {
        { "text", cell.shownText() },
        { "value", valueJson(cell.value()) },
        { "keta", cell.keta() },
        { "shift", cell.shift() },
        { "fillZero", cell.fillZero() },
        { "zeroMode", cell.zeroMode() },
        { "back", olecolor::hexName(cell.backColor()) },
        { "unlit", olecolor::hexName(cell.baseForeColor()) },
        { "lit", olecolor::hexName(cell.degitForeColor()) },
    };
}

} // namespace

// Page 5's plug-in properties and the control panel's preview area. The
// plug-in frame is read from the dialog when it exists; before, it follows
// the check box as the dialog would show it.
QJsonObject Program::previewState() const
{
    // Starts from the control panel's own object and adds to it; a key set below replaces one of
    // the same name.
    QJsonObject o = ctl_->previewStateJson();
    o["lines"] = QJsonArray::fromStringList(model_.pluginProperties);
    o["comment"] = model_.pluginNotes;
    bool visible = model_.useTicketPreview != 0;
    bool enabled = visible;
    if (options_) {
        // isHidden() is asked because isVisible() would be false whenever the dialog is closed.
        // The dialog must keep a widget named Frame10, as the pointer is used at once.
        const QWidget *frame10 = options_->findChild<QWidget *>(QStringLiteral("Frame10"));
        visible = !frame10->isHidden();
        enabled = frame10->isEnabled();
    }
    o["frame10"] = QJsonObject { { "visible", visible }, { "enabled", enabled } };
    return o;
}

QJsonObject Program::state() const
{
    QJsonObject o = ctl_->stateJson();
    o["caption"] = panel_->windowTitle();
    QJsonArray cells;
    // Cells count from 1 but the JSON array from 0, so cell 1 is found at cells[0].
    for (int i = 1; i <= kFareCells; ++i)
        cells.append(cellJson(*panel_->Degit(i)));
    o["cells"] = cells;

    const ChimeiCtl_B &chimei = *panel_->ChimeiCtl();
    o["stopName"] = chimei.lastText();
    o["stopDisplay"] = chimei.stopDisplayState();
    o["chimei"] = QJsonObject {
        { "speed", chimei.speed() },
        { "scrollStartWait", chimei.scrollStartWait() },
        { "backColor", olecolor::hexName(chimei.backColor()) },
        { "foreColor", olecolor::hexName(chimei.foreColor()) },
        { "fontMode", chimei.fontMode() },
        { "fontBold", chimei.fontBold() },
    };
    // In twips, not pixels, as x and then y.
    const QPoint panelPos = panel_->positionTwips();
    o["panelPos"] = QJsonArray { panelPos.x(), panelPos.y() };

    o["labels"] = labelsState(*panel_);
    o["options"] = model_.toJson();
    QJsonArray customColors;
    // Read from the shared records and not from the dialog, so the colours are there even when the
    // dialog has never been made.
    for (OleColor c : settingsRecords().customColors)
        customColors.append(olecolor::hexName(c));
    o["customColors"] = customColors;

    // Where this copy reads and writes its settings: beside the program or
    // under $XDG_CONFIG_HOME, as its layout decides.
    o["settings"] = QJsonObject {
        { "load", settingsLocation_.loadPath },
        { "save", settingsLocation_.savePath },
    };
    o["tape"] = tape_->tapeState();
    // With a sound track the calls go to it and bypass the device, so the list is taken from the
    // one that received them.
    o["sounds"] = soundTrack_ ? soundTrack_->soundCalls() : audio_->soundCalls();
    o["spoken"] = tape_->spoken();
    o["preview"] = previewState();
    o["messages"] = interaction::messages();
    o["dialogs"] = interaction::dialogs();
    // The key is left out altogether when the program runs without extensions, so a script must
    // not count on it.
    if (extensions_)
        o["extensions"] = extensions_->stateJson();
    return o;
}
