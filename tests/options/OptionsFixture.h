#pragma once

#include "core/options/OptionsModel.h"
#include "options/PanelApplier.h"
#include "options/frmOption.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"

#include <QAbstractButton>
#include <QList>
#include <QTest>
#include <memory>

// The applier with each backlight switch recorded (and `beforeBacklight`
// run) before it switches the backlight for real.
struct RecordingApplier : PanelApplier {
    using PanelApplier::PanelApplier;
    QList<int> backlightCalls;
    std::function<void(int)> beforeBacklight;

    void applyBacklight(int index) override
    {
        backlightCalls << index;
        if (beforeBacklight)
            beforeBacklight(index);
        PanelApplier::applyBacklight(index);
    }
};

// The options dialog over a panel window, with the control panel's backlight
// buttons stood in for by `backlight`.
struct OptionsFixture : BacklightButtons {
    OptionsModel model;
    Form1 panel;
    RecordingApplier applier { model, panel };
    std::unique_ptr<frmOption> dialog;
    int backlight = 0; // the selected backlight button, -1 none
    QList<int> &option4Calls = applier.backlightCalls;

    OptionsFixture()
    {
        dialog = std::make_unique<frmOption>(model, applier);
        applier.attachControlPanel(this, dialog.get());
    }
    int selectedBacklight() const override { return backlight; }

    template <typename W = QWidget> W *control(const QString &name) const
    {
        W *w = dialog->findChild<W *>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    bool press(const QString &name) { return dialog->press(name); }
    bool set(const QString &name, const QVariant &value) { return dialog->setValue(name, value); }
};

inline QString fixturePath(const char *name)
{
    return QStringLiteral(MICHIKAZE_FIXTURES "/options/") + QLatin1String(name);
}
