#pragma once

#include <QString>

// The stock dialogs and buttons (message box answers, file, folder, colour
// and date choosers, the text boxes' menus) speak Japanese whatever the
// desktop's language: Qt's own Japanese translations, and the Japanese locale
// for month and day names. Returns false when the translations are not
// installed; the dialogs then stay in English and `missing` names the file.
bool useJapaneseDialogs(QString *missing = nullptr);
