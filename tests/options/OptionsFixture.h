#pragma once

#include "core/options/OptionsModel.h"
#include "options/BacklightSwitch.h"
#include "options/frmOption.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"

#include <QAbstractButton>
#include <QList>
#include <QTest>
#include <memory>

// The options dialog over a panel window, with the control panel's backlight
// buttons stood in for by `backlight` and its handler recording each call
// before it switches the backlight for real.
struct OptionsFixture {
    OptionsModel model;
    Form1 panel;
    std::unique_ptr<frmOption> dialog;
    int backlight = 0; // the selected backlight button, -1 none
    QList<int> option4Calls;

    OptionsFixture()
    {
        dialog = std::make_unique<frmOption>(model);
        dialog->setPanel(
            &panel, [this] { return backlight; },
            [this](int n) {
                option4Calls << n;
                applyBacklight(n, model, panel, dialog.get());
            });
    }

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
