/*
 * Applies the model defaults over a dialog with ticket numbers switched off, then checks that they
 * reached the dialog, the labels, the backlight and the panel's ChimeiCtl.
 */
#include "OptionsFixture.h"
#include "controls/chimei/ChimeiCtl_B.h"
#include "options/ModelDefaults.h"
#include "panel/TicketNumberLabels.h"

#include <QJsonObject>

// A first start without a settings file: the model defaults applied through
// the options dialog.
class TestFirstStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { interaction::setHeadless(true); }

    void labelsAndPicture()
    {
        OptionsFixture f;
        f.model = OptionsModel(); // the dialog was made over a plain model
        // Once the dialog is synced to this 0, finding Check1 checked later shows that the
        // defaults turned it on.
        f.model.showTicketNumbers = 0;
        f.dialog->syncFromModel();
        SetModelDefaults(f.model, f.panel, f.applier);

        QVERIFY(f.control<QAbstractButton>("Check1")->isChecked());
        QVERIFY(f.control("Frame3")->isEnabled());
        const QJsonArray labels = labelsState(f.panel);
        const QStringList numbers
            = QString("１ ２ ３ ４ ５ ６ ７ ８ ９ １０ １１ １２ １３ １４ １５ １６ １７ １８ １９ "
                      "２０ ２１ ２２ ２３ ２４")
                  .split(' ');
        for (int k = 1; k <= 24; ++k) {
            const QJsonObject label = labels[k - 1].toObject();
            QCOMPARE(label["text"].toString(), numbers[k - 1]);
            QVERIFY(label["visible"].toBool());
            QCOMPARE(label["color"].toString(), QStringLiteral("#ffffff"));
        }
        QCOMPARE(labels[0].toObject()["pointSize"].toDouble(), 11.0);
        // The list must hold one switch, to state 0; a repeated switch would make it longer and
        // fail.
        QCOMPARE(f.option4Calls, QList<int> { 0 });
        QVERIFY(f.panel.picture().isBuiltIn());
        QCOMPARE(f.panel.ChimeiCtl()->fontMode(), -1);
        // Red is in the low byte, so this colour is yellow.
        QCOMPARE(f.panel.ChimeiCtl()->foreColor(), OleColor(0x00FFFF));
    }
};

QTEST_MAIN(TestFirstStart)
#include "tst_first_start.moc"
