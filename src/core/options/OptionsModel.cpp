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
    const auto idx = [](const char *name, int i) { return QString("%1(%2)").arg(name).arg(i); };

    o["Text2(0)"] = fareFolder;
    o["Text2(1)"] = tapeFolder;

    o["Check1"] = showTicketNumbers;
    for (int i = 0; i < 3; ++i)
        o[idx("Command5", i)] = color(ticketNumberColors[i]);
    o["Combo2"] = numberingStyle;
    o["Check2"] = leadingZero;
    o["Option3(0)"] = !individualPanels;
    o["Option3(1)"] = individualPanels;
    o["Option3(7)"] = !userPanel[0];
    o["Option3(6)"] = userPanel[0];
    o["Option3(3)"] = !userPanel[1];
    o["Option3(2)"] = userPanel[1];
    o["Option3(4)"] = !userPanel[2];
    o["Option3(5)"] = userPanel[2];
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

    for (int i = 0; i < 11; ++i)
        if (i != 2)
            o[idx("txtSelectSound", i)] = soundFiles[i];
    o["Option2(0)"] = !stepSoundByData;
    o["Option2(1)"] = stepSoundByData;
    o["Option2(2)"] = !preSoundByFlag;
    o["Option2(3)"] = preSoundByFlag;
    o["Option6(0)"] = stepSoundSync;
    o["Option6(1)"] = !stepSoundSync;
    o["Option7(0)"] = preSoundSync;
    o["Option7(1)"] = !preSoundSync;
    o["Combo1"] = stepSoundColumn;

    o["chkUseSeiriPrev"] = useTicketPreview;
    o["txtSeiriPlgDir"] = pluginPath;
    for (int i = 0; i < 3; ++i)
        o[idx("Option4", i)] = ticketDateMode == i;
    o["Label10"] = fixedDate;
    return o;
}
