#pragma once

#include "../operation/ControlPanelRig.h"
#include "extensions/Extensions.h"
#include "extensions/FareViewCycle.h"
#include "panel/TicketNumberLabels.h"

#include <QLabel>

// The control panel rig with the additions attached, as the program attaches
// them; chimes are recorded instead of played.
struct ExtensionsRig : ControlPanelRig {
    struct Chime {
        QString file, alias;
    };
    QVector<Chime> chimes;
    std::unique_ptr<Extensions> ext;

    ExtensionsRig()
        : ControlPanelRig(QStringLiteral(EXTENSION_FARES))
    {
        Extensions::Services services;
        services.playSound = [this](const QString &file, const QString &alias) {
            chimes.append({ file, alias });
        };
        services.bundledChime = QStringLiteral("bundled-chime.wav");
        ext = std::make_unique<Extensions>(panel, *ctl, options, fares, services);
        // The labels as the options lay them out at start-up.
        TicketNumberLabels(panel).SeirikenNumSet(options.numberingStyle, options.leadingZero);
    }

    void set(const char *name, const QString &value)
    {
        const Result<void> set = ext->setForRun(QString::fromLatin1(name), value);
        QVERIFY2(set.ok(), qPrintable(set.ok() ? QString() : set.error()));
    }

    QStringList labelTexts() const
    {
        QStringList texts;
        for (int k = 1; k <= 24; ++k)
            texts << panel.lblSeiriNum(k)->text();
        return texts;
    }

    QJsonObject extState() const { return ext->stateJson(); }
};
