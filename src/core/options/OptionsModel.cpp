/*
 * Fills in the one default that has to be computed, the current date as the fixed ticket date, and
 * writes the options out as a JSON object keyed by control name. An option group is one number in
 * the model but one boolean per button here, so a group with no selection reads false for each of
 * its buttons. The plug-in's properties and notes are not written.
 */
#include "core/options/OptionsModel.h"

#include <QDate>

OptionsModel::OptionsModel()
    : fixedDate(QDate::currentDate().toString("yyyy/MM/dd"))
{
}

QJsonObject OptionsModel::toJson() const
{
    QJsonObject o;
    const auto color = [](OleColor c) { return olecolor::hexName(c); };
    // Builds the key of an indexed control: "Combo4" and 2 give "Combo4(2)".
    const auto idx = [](const char *name, int i) { return QString("%1(%2)").arg(name).arg(i); };

    o["Text2(0)"] = fareFolder;
    o["Text2(1)"] = tapeFolder;

    o["Check1"] = showTicketNumbers;
    for (int i = 0; i < 3; ++i)
        o[idx("Command5", i)] = color(ticketNumberColors[i]);
    o["Combo2"] = numberingStyle;
    o["Check2"] = leadingZero;
    o["Option3(0)"] = panelAssignment == 0;
    o["Option3(1)"] = panelAssignment == 1;
    // Here the button index does not follow the value: 0 selects button 7 and 1 selects button 6.
    o["Option3(7)"] = panelPicture[0] == 0;
    o["Option3(6)"] = panelPicture[0] == 1;
    o["Option3(3)"] = panelPicture[1] == 0;
    o["Option3(2)"] = panelPicture[1] == 1;
    o["Option3(4)"] = panelPicture[2] == 0;
    o["Option3(5)"] = panelPicture[2] == 1;
    for (int i = 0; i < 3; ++i)
        o[idx("txtSelectPanel", i)] = panelFiles[i];

    o["Command8(0)"] = color(cellBackColor);
    o["Command8(1)"] = color(cellUnlitColor);
    o["Command8(2)"] = color(cellLitColor);
    for (int i = 0; i < 5; ++i) {
        o[idx("Check3", i)] = infoDigitChecks[i];
        o[idx("Combo4", i)] = infoDigitLists[i];
    }

    o["Command9(0)"] = color(chimeiBackColor);
    o["Command9(1)"] = color(chimeiForeColor);
    o["Combo3"] = chimeiFontOption;
    o["Check4"] = chimeiBold;

    // No key is written for index 2, which has no control.
    for (int i = 0; i < 11; ++i)
        if (i != 2)
            o[idx("txtSelectSound", i)] = soundFiles[i];
    o["Option2(0)"] = stepSoundChoice == 0;
    o["Option2(1)"] = stepSoundChoice == 1;
    o["Option2(2)"] = preSoundChoice == 0;
    o["Option2(3)"] = preSoundChoice == 1;
    o["Option6(0)"] = stepSoundPlayback == 0;
    o["Option6(1)"] = stepSoundPlayback == 1;
    o["Option7(0)"] = preSoundPlayback == 0;
    o["Option7(1)"] = preSoundPlayback == 1;
    o["Combo1"] = stepSoundColumn;

    o["chkUseSeiriPrev"] = useTicketPreview;
    o["txtSeiriPlgDir"] = pluginPath;
    for (int i = 0; i < 3; ++i)
        o[idx("Option4", i)] = ticketDateMode == i;
    o["Label10"] = fixedDate;
    return o;
}
