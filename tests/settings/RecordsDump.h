/*
 * Flattens a set of settings records into a list of strings, so two sets can be compared as lists
 * and the first mismatch names its field. The lines come in a fixed order that doesn't depend on
 * the values, so equal positions in two dumps describe the same field. A field added to the
 * records has to be added here as well, or a difference in it goes unnoticed.
 */
#pragma once

#include "core/settings/SettingsRecords.h"

#include <QStringList>
#include <QVariant>

// Every field of the records as "name=value", so comparisons show which
// field differs.
inline QStringList dump(const SettingsRecords &r)
{
    QStringList out;
    // Accepts any type QVariant can turn into text. A type without such a conversion would give an
    // empty string on both sides and hide a difference, which is why arrays and nested records are
    // added element by element.
    const auto add = [&out](const QString &name, const auto &value) {
        out << name + QLatin1Char('=') + QVariant::fromValue(value).toString();
    };
    // Builds the name of an array element, so n("builtIn", 2) gives "builtIn[2]".
    const auto n = [](const char *name, int i) { return QStringLiteral("%1[%2]").arg(name).arg(i); };
    add("fareFolder", r.folders.fareFolder);
    add("tapeFolder", r.folders.tapeFolder);
    add("showTicketNumbers", r.panel.showTicketNumbers);
    // The three-element arrays share one loop, so their lines are interleaved: all the [0] entries
    // come first, then the [1] entries, then the [2] entries.
    for (int i = 0; i < 3; ++i) {
        add(n("ticketNumberColors", i), r.panel.ticketNumberColors[i]);
        add(n("builtIn", i), r.panel.pictures[i].builtIn);
        add(n("user", i), r.panel.pictures[i].user);
        add(n("panelFiles", i), r.panel.panelFiles[i]);
        add(n("stepSoundsByValue", i), r.sound.stepSoundsByValue[i]);
        add(n("preSoundsByFlag", i), r.sound.preSoundsByFlag[i]);
        add(n("dateModes", i), r.preview.dateModes[i]);
    }
    add("numberingStyle", r.panel.numberingStyle);
    add("leadingZero", r.panel.leadingZero);
    add("autoPanels", r.panel.autoPanels);
    add("individualPanels", r.panel.individualPanels);
    const DegitPartInfo &d = r.degitParts;
    add("cellBackColor", d.cellBackColor);
    add("cellUnlitColor", d.cellUnlitColor);
    add("cellLitColor", d.cellLitColor);
    add("showStopPosition", d.showStopPosition);
    add("stopPositionCell", d.stopPositionCell);
    add("stopPositionFromZero", d.stopPositionFromZero);
    add("showTicketNumber", d.showTicketNumber);
    add("ticketNumberCell", d.ticketNumberCell);
    add("showRouteNumber", d.showRouteNumber);
    add("routeNumberCell", d.routeNumberCell);
    add("showDataColumn", d.showDataColumn);
    add("dataColumn", d.dataColumn);
    add("dataColumnCell", d.dataColumnCell);
    // The prefix keeps names apart where records share a field name, as with ctrl.left and
    // form.left.
    add("chimei.backColor", r.chimei.backColor);
    add("chimei.foreColor", r.chimei.foreColor);
    add("chimei.fontOption", r.chimei.fontOption);
    add("chimei.bold", r.chimei.bold);
    const SoundInfo &s = r.sound;
    add("routeSettingSound", s.routeSettingSound);
    add("resetSound", s.resetSound);
    add("unusedSound2", s.unusedSound2);
    add("stepAlways", s.stepAlways);
    add("stepByData", s.stepByData);
    add("stepSync", s.stepSync);
    add("stepAsync", s.stepAsync);
    add("stepSound", s.stepSound);
    add("stepSoundColumn", s.stepSoundColumn);
    add("preAlways", s.preAlways);
    add("preByFlag", s.preByFlag);
    add("preSync", s.preSync);
    add("preAsync", s.preAsync);
    add("preSound", s.preSound);
    add("useTicketPreview", r.preview.useTicketPreview);
    add("pluginPath", r.preview.pluginPath);
    add("fixedDate", r.preview.fixedDate);
    const CtrlDataInfo &k = r.ctrlData;
    add("entryView", k.entryView);
    add("scrollSpeed", k.scrollSpeed);
    add("scrollInterval", k.scrollInterval);
    add("lateNightFare", k.lateNightFare);
    add("previewOpen", k.previewOpen);
    add("ctrl.left", k.left);
    add("ctrl.top", k.top);
    add("form.left", r.form.left);
    add("form.top", r.form.top);
    for (int i = 0; i < settings::kCustomColorCount; ++i)
        add(n("customColors", i), r.customColors[i]);
    // Indexes start at 0 here while cells are numbered from 1, so shift[0] belongs to cell 1. A
    // cell takes three consecutive lines.
    for (int i = 0; i < kFareCells; ++i) {
        add(n("shift", i), r.cells[i].shift);
        add(n("zeroMode", i), r.cells[i].zeroMode);
        add(n("fillZero", i), r.cells[i].fillZero);
    }
    return out;
}
