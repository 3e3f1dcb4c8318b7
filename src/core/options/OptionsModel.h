#pragma once

#include "core/value/OleColor.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>

// Every option of the options dialog with its start-up value: the dialog's
// defaults as the model defaults change them. The running program reads
// options only from here; the options dialog edits it and the settings file
// stores it. Each member names the dialog control it stands for.
//
// An option button group holds the member that is selected, numbered as its
// comment says, or kNoneSelected: a settings file can hold a group with no
// button selected, and it stays so until the operator selects one.
struct OptionsModel {
    static constexpr int kNoneSelected = -1;

    OptionsModel();

    // Data folders (page 0).
    QString fareFolder; // Text2(0)
    QString tapeFolder; // Text2(1)

    // Panel and ticket-number labels (page 1).
    int showTicketNumbers = 1; // Check1 (model default: checked)
    std::array<OleColor, 3> ticketNumberColors { 16777215, 12648384, 8438015 }; // Command5(0..2)
    int numberingStyle = 0; // Combo2 list index, -1 none
    int leadingZero = 0; // Check2
    int panelAssignment = 0; // Option3(0) built-in for all states (0), Option3(1) per state (1)
    // Per backlight state OFF, ON1, ON2: the built-in picture (0: Option3(7),
    // Option3(3), Option3(4)) or the user's (1: Option3(6), Option3(2), Option3(5)).
    std::array<int, 3> panelPicture { 0, 0, 0 };
    std::array<QString, 3> panelFiles; // txtSelectPanel(0..2)

    // Digit cells and info digits (page 2).
    OleColor cellBackColor = 0x808080; // Command8(0)
    OleColor cellUnlitColor = 0x969696; // Command8(1)
    OleColor cellLitColor = 0x72D2F8; // Command8(2)
    // Check3(0) stop position, (1) ticket number, (2) route number,
    // (3) data column, (4) count the stop position from 0.
    std::array<int, 5> infoDigitChecks { 0, 0, 0, 0, 0 };
    // Combo4(0..3): cell list positions (p means Degit(p + 1)); Combo4(4):
    // data column position (p means Fare(p + 1)).
    std::array<int, 5> infoDigitLists { 0, 0, 0, 0, 0 };

    // Stop-name display (page 3).
    OleColor chimeiBackColor = 0x808080; // Command9(0)
    OleColor chimeiForeColor = 0x00FFFF; // Command9(1)
    int chimeiFontOption = -1; // Combo3 list index, -1 none
    int chimeiBold = 0; // Check4

    // Sounds (page 4). txtSelectSound(0..10); index 2 does not exist and stays empty.
    std::array<QString, 11> soundFiles;
    int stepSoundChoice = 0; // Option2(0) always txtSelectSound(7) (0), Option2(1) by a fare column (1)
    int preSoundChoice = 0; // Option2(2) always txtSelectSound(3) (0), Option2(3) by the item's flag (1)
    int stepSoundPlayback = 1; // Option6(0) synchronous (0), Option6(1) asynchronous (1)
    int preSoundPlayback = 0; // Option7(0) synchronous (0), Option7(1) asynchronous (1)
    int stepSoundColumn = 0; // Combo1 list index: column p + 1

    // Ticket preview (page 5).
    int useTicketPreview = 0; // chkUseSeiriPrev
    QString pluginPath; // txtSeiriPlgDir
    int ticketDateMode = 0; // Option4(0..2): system date, date at route setting, fixed date

    // What the program reads from the groups. A group with no selection reads
    // as the case its selected button would not be: no user picture, the
    // stepping sound by data, the pre-announcement sound by flag, playback
    // not waited for, the fixed ticket date.
    bool individualPanels() const { return panelAssignment == 1; }
    bool userPanel(int state) const { return panelPicture[std::size_t(state)] == 1; }
    bool stepSoundByData() const { return stepSoundChoice != 0; }
    bool preSoundByFlag() const { return preSoundChoice != 0; }
    bool stepSoundSync() const { return stepSoundPlayback == 0; }
    bool preSoundSync() const { return preSoundPlayback == 0; }
    QString fixedDate; // Label10, "yyyy/mm/dd"
    // What the page shows of the loaded plug-in; not stored, the plug-in is
    // loaded again from its path at start-up.
    QStringList pluginProperties; // List1
    QString pluginNotes; // txtPlginComment

    // The model as the headless state shows it: keyed by control name, check
    // boxes 0/1, option buttons true/false, lists their index, colours
    // "#rrggbb", texts as they are.
    QJsonObject toJson() const;
};
