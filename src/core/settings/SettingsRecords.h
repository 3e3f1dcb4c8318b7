#pragma once

#include "core/panel/FareCells.h"
#include "core/settings/CustomColorTable.h"
#include "core/value/OleColor.h"

#include <QString>
#include <QtGlobal>
#include <array>

// The records of the settings file, field for field in the order and with
// the widths the file stores them. Check boxes are 0/1, option buttons 0/-1,
// list positions 0-based with -1 for none; texts are held as Unicode and
// written in code page 932.

namespace settings {
constexpr qint16 kOptionSelected = -1;
constexpr qint16 kOptionClear = 0;
} // namespace settings

struct FolderInfo {
    QString fareFolder; // Text2(0)
    QString tapeFolder; // Text2(1)
};

// The two option buttons that choose one backlight state's panel picture.
struct PanelPictureChoice {
    qint16 builtIn = settings::kOptionSelected; // Option3(7), Option3(3), Option3(4)
    qint16 user = settings::kOptionClear; // Option3(6), Option3(2), Option3(5)
};

struct PanelInfo {
    qint16 showTicketNumbers = 0; // Check1
    std::array<OleColor, 3> ticketNumberColors {}; // Command5(0..2)
    qint16 numberingStyle = 0; // Combo2
    qint16 leadingZero = 0; // Check2
    qint16 autoPanels = settings::kOptionSelected; // Option3(0)
    qint16 individualPanels = settings::kOptionClear; // Option3(1)
    std::array<PanelPictureChoice, 3> pictures {}; // OFF, ON1, ON2
    std::array<QString, 3> panelFiles; // txtSelectPanel(0..2)
};

struct DegitPartInfo {
    OleColor cellBackColor = 0; // Command8(0)
    OleColor cellUnlitColor = 0; // Command8(1)
    OleColor cellLitColor = 0; // Command8(2)
    qint16 showStopPosition = 0; // Check3(0)
    qint16 stopPositionCell = 0; // Combo4(0)
    qint16 stopPositionFromZero = 0; // Check3(4)
    qint16 showTicketNumber = 0; // Check3(1)
    qint16 ticketNumberCell = 0; // Combo4(1)
    qint16 showRouteNumber = 0; // Check3(2)
    qint16 routeNumberCell = 0; // Combo4(2)
    qint16 showDataColumn = 0; // Check3(3)
    // The file keeps the column before its cell, against the control order.
    qint16 dataColumn = 0; // Combo4(4)
    qint16 dataColumnCell = 0; // Combo4(3)
};

struct ChimeiInfo {
    OleColor backColor = 0; // Command9(0)
    OleColor foreColor = 0; // Command9(1)
    qint16 fontOption = -1; // Combo3
    qint16 bold = 0; // Check4
};

struct SoundInfo {
    QString routeSettingSound; // txtSelectSound(0)
    QString resetSound; // txtSelectSound(1)
    // Sound slot 2: no control uses it; kept as read so that an old file's
    // value survives a save.
    QString unusedSound2;
    qint16 stepAlways = settings::kOptionSelected; // Option2(0)
    qint16 stepByData = settings::kOptionClear; // Option2(1)
    qint16 stepSync = settings::kOptionClear; // Option6(0)
    qint16 stepAsync = settings::kOptionSelected; // Option6(1)
    QString stepSound; // txtSelectSound(7)
    qint16 stepSoundColumn = 0; // Combo1
    std::array<QString, 3> stepSoundsByValue; // txtSelectSound(8..10)
    qint16 preAlways = settings::kOptionSelected; // Option2(2)
    qint16 preByFlag = settings::kOptionClear; // Option2(3)
    qint16 preSync = settings::kOptionSelected; // Option7(0)
    qint16 preAsync = settings::kOptionClear; // Option7(1)
    QString preSound; // txtSelectSound(3)
    std::array<QString, 3> preSoundsByFlag; // txtSelectSound(4..6)
};

struct PreviewInfo {
    qint16 useTicketPreview = 0; // chkUseSeiriPrev
    QString pluginPath; // txtSeiriPlgDir
    // Option4(0) system date, (1) date at route setting, (2) fixed date.
    std::array<qint16, 3> dateModes { settings::kOptionSelected, settings::kOptionClear,
        settings::kOptionClear };
    QString fixedDate; // Label10, "yyyy/mm/dd"
};

// The control panel frmCtl.
struct CtrlDataInfo {
    qint16 entryView = 0; // 0 keypad in front, 1 digit lists in front
    qint32 scrollSpeed = 1; // HScroll1(0), a 16-bit value widened
    qint32 scrollInterval = 0; // HScroll1(1), a 16-bit value widened
    qint16 lateNightFare = 0; // Check2
    qint16 previewOpen = 0; // Check4
    qint32 left = 0; // twips
    qint32 top = 0; // twips
};

// The panel window Form1.
struct FormInfo {
    qint32 left = 0; // twips
    qint32 top = 0; // twips
};

// The setup of one fare cell: exactly what the cell's own setup dialog
// changes, so this record is also the plain per-cell value hosts pass.
struct DegitSetting {
    qint16 shift = 0; // Shift
    qint16 zeroMode = 0; // ZeroMode
    qint16 fillZero = 0; // FillZero
};

inline bool operator==(const DegitSetting &a, const DegitSetting &b)
{
    return a.shift == b.shift && a.zeroMode == b.zeroMode && a.fillZero == b.fillZero;
}

struct SettingsRecords {
    FolderInfo folders;
    PanelInfo panel;
    DegitPartInfo degitParts;
    ChimeiInfo chimei;
    SoundInfo sound;
    PreviewInfo preview;
    CtrlDataInfo ctrlData;
    FormInfo form;
    CustomColorTable customColors {}; // all zero until the colour chooser writes to it
    std::array<DegitSetting, kFareCells> cells {}; // Degit(1)..Degit(24)
};

// The settings module's records, alive for the whole run. Besides carrying
// values to and from the file, customColors is the colour chooser's live
// custom-colour table from the load on.
SettingsRecords &settingsRecords();
