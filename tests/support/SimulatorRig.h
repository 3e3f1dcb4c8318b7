#pragma once

// The whole program in the test's process, as start-up builds it, on a
// settings file of its own; presses go through the command line's driver.

#include "app/PressDriver.h"
#include "app/Program.h"
#include "core/settings/SettingsRecords.h"
#include "operation/frmCtl.h"
#include "options/frmOption.h"
#include "reslib/Interaction.h"
#include "support/Presses.h"

#include <QAbstractButton>
#include <QTest>
#include <memory>

struct Simulator {
    std::unique_ptr<Program> program;

    explicit Simulator(const QString &settings, bool headless = true)
    {
        interaction::setHeadless(headless);
        interaction::clearRecords();
        settingsRecords() = SettingsRecords();
        CommandLine cl;
        cl.settingsFile = settings;
        program = std::make_unique<Program>(cl, QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"));
        program->start(false);
    }
    frmCtl &ctl() { return program->controlPanel(); }
    Form1 &panel() { return program->panel(); }
    QJsonObject state() const { return program->state(); }

    void click(const char *name) { ctl().findChild<QAbstractButton *>(QString::fromUtf8(name))->click(); }
    void waitIdle() { QTRY_VERIFY_WITH_TIMEOUT(!ctl().actions().busy(), 10000); }
    void setRoute(const QString &route, const QString &section)
    {
        click("CommandButton1(10)");
        for (QChar c : route)
            click(qPrintable(QStringLiteral("CommandButton1(%1)").arg(c)));
        click("CommandButton1(11)");
        for (QChar c : section)
            click(qPrintable(QStringLiteral("CommandButton1(%1)").arg(c)));
        click("Command1(1)");
        waitIdle();
    }

    // Presses as --press does (frmOption.NAME included) and waits until the
    // last has completed; false for a token that names nothing.
    bool press(const QStringList &tokens)
    {
        PressDriver driver(ctl(), [this]() -> frmOption & { return program->optionDialog(); });
        return testpress::run(driver, tokens, 20000);
    }
};
