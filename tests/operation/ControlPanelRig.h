/*
 * Builds the panel window and the control panel around shared options and fares, for tests that
 * press keys and read back what is shown. Keys go through PressDriver to frmCtl; the results are
 * read from the cells, the stop name and the JSON state. Sounds end in a list instead of a
 * loudspeaker, and the continuation that comes with them is still run, at once or after a delay.
 */
#pragma once

#include "app/PressDriver.h"
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/fare/FareTable.h"
#include "core/options/OptionsModel.h"
#include "operation/frmCtl.h"
#include "options/PanelApplier.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"
#include "support/Presses.h"

#include <QTest>
#include <QTimer>

// The panel window and the control panel on their own, with a sound player
// that only records: a synchronous sound "plays" for `syncSoundMs`.
struct ControlPanelRig {
    struct Sound {
        QString alias, file;
        bool wait;
    };

    OptionsModel options;
    FareTable fares;
    Form1 panel;
    PanelApplier applier { options, panel };
    QVector<Sound> sounds;
    QStringList order; // sounds and stop names, as they happen
    int syncSoundMs = 300;
    // Declared last and so destroyed first, before the panel, options, fares and applier it was
    // built on.
    std::unique_ptr<frmCtl> ctl;

    explicit ControlPanelRig(const QString &fareFolder = QStringLiteral(OPERATION_FARES))
    {
        interaction::setHeadless(true);
        interaction::clearRecords();
        options.fareFolder = fareFolder;
        OperationServices services;
        services.PlaySoundFile
            = [this](const QString &file, const QString &alias, bool wait, int, Continuation then) {
                  // An empty name is not recorded but still continues. A test must therefore set a
                  // file in the options before it can count a sound.
                  if (file.isEmpty())
                      return then ? then() : void();
                  sounds.append({ alias, file, wait });
                  order << QStringLiteral("sound %1").arg(file);
                  // syncSoundMs is read at each sound, so a test may change it after building the
                  // rig.
                  if (wait && then)
                      QTimer::singleShot(syncSoundMs, then);
                  else if (then)
                      then();
              };
        ctl = std::make_unique<frmCtl>(panel, options, fares, applier, std::move(services));
        // Keeps the pause of every route setting short; tests about the pause set their own time.
        ctl->setLampTestMs(50);
        panel.setControlPanel(ctl.get());
        panel.InitDegits();
    }

    // Presses as the command line does and waits until the last completed.
    bool press(const QStringList &tokens, int timeoutMs = 10000)
    {
        PressDriver driver(*ctl);
        return testpress::run(driver, tokens, timeoutMs);
    }

    QStringList cellTexts() const
    {
        QStringList texts;
        for (int i = 1; i <= 24; ++i)
            texts << panel.Degit(i)->shownText();
        return texts;
    }

    QString cellText(int i) const { return panel.Degit(i)->shownText(); }
    QString stopName() const { return panel.ChimeiCtl()->lastText(); }
    QJsonObject state() const { return ctl->stateJson(); }
    bool enabled(const char *name) const
    {
        // An unknown name also gives false, so a misspelt one reads as disabled.
        return state()["enabled"].toObject()[QString::fromUtf8(name)].toBool();
    }

    static QStringList keyRoute(const QString &route, const QString &section)
    {
        return testpress::keyRoute(route, section);
    }
};
