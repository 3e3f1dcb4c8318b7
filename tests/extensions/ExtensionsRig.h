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
    // What the chimes wait to do when they have ended, in order.
    QVector<Continuation> afterChimes;
    QStringList said;
    std::unique_ptr<Extensions> ext;

    ExtensionsRig()
        : ControlPanelRig(QStringLiteral(EXTENSION_FARES))
    {
        Extensions::Services services;
        services.playSound = [this](const QString &file, const QString &alias, Continuation then) {
            chimes.append({ file, alias });
            if (then)
                afterChimes.append(std::move(then));
        };
        services.speak = [this](const QString &text) { said << text; };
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

    // The chimes waited for end, in order.
    void endChimes()
    {
        const QVector<Continuation> ended = std::exchange(afterChimes, {});
        for (const Continuation &then : ended)
            then();
    }

    QJsonObject extState() const { return ext->stateJson(); }
};
