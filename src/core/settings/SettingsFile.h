#pragma once

#include "core/settings/SettingsError.h"
#include "core/settings/SettingsRecords.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// The bytes of the settings file ".in4": the nine records, the cell count
// and 24 cell records, one after the other with no header. Texts are keyed
// by their control's name ("Text2(0)", "txtSelectSound(7)") where their
// exact form travels beside the file.
class SettingsFile {
public:
    static constexpr qint16 kStoredCellCount = kFareCells;

    struct Written {
        QByteArray bytes;
        // Texts that code page 932 cannot hold, exactly, by control name.
        QMap<QString, QString> exactTexts;
    };
    static Written serialize(const SettingsRecords &records);

    struct Parsed {
        bool ok = false;
        SettingsRecords records; // meaningful only when ok
        SettingsError error; // when not ok
    };
    // Refuses a file that ends before its layout does (also inside a text),
    // so that nothing of a damaged file is ever applied. The stored cell
    // count is ignored: 24 cell records follow in every case.
    static Parsed parse(const QByteArray &bytes, const QMap<QString, QString> &exactTexts = {});

    // The largest file the layout allows; nothing past it is ever read.
    static qint64 maximumSize();
};
