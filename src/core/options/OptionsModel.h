#pragma once

#include "core/value/OleColor.h"

#include <QJsonObject>
#include <QString>
#include <array>

// Every option of the options dialog with its start-up value: the dialog's
// defaults as the model defaults change them. The running program reads
// options only from here; the options dialog edits it and the settings file
// stores it. Each member names the dialog control it stands for.
struct OptionsModel {
    OptionsModel();

    // Data folders (page 0).
    QString fareFolder; // Text2(0)
    QString tapeFolder; // Text2(1)

    // Panel and ticket-number labels (page 1).
    int showTicketNumbers = 1; // Check1 (model default: checked)
    std::array<OleColor, 3> ticketNumberColors { 16777215, 12648384, 8438015 }; // Command5(0..2)
    int numberingStyle = 0; // Combo2 list index, -1 none
    int leadingZero = 0; // Check2
    bool individualPanels = false; // Option3(1) selected, else Option3(0)
    // Per backlight state OFF, ON1, ON2: the user picture is chosen
    // (Option3(6), Option3(2), Option3(5)) rather than the built-in one
    // (Option3(7), Option3(3), Option3(4)).
    std::array<bool, 3> userPanel { false, false, false };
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
    bool stepSoundByData = false; // Option2(1) selected, else Option2(0)
    bool preSoundByFlag = false; // Option2(3) selected, else Option2(2)
    bool stepSoundSync = false; // Option6(0) selected, else Option6(1)
    bool preSoundSync = true; // Option7(0) selected, else Option7(1)
    int stepSoundColumn = 0; // Combo1 list index: column p + 1

    // Ticket preview (page 5).
    int useTicketPreview = 0; // chkUseSeiriPrev
    QString pluginPath; // txtSeiriPlgDir
    int ticketDateMode = 0; // Option4(0..2): system date, date at route setting, fixed date
    QString fixedDate; // Label10, "yyyy/mm/dd"

    // The model as the headless state shows it: keyed by control name, check
    // boxes 0/1, option buttons true/false, lists their index, colours
    // "#rrggbb", texts as they are.
    QJsonObject toJson() const;
};
