#include "ExtensionsRig.h"
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/extensions/ExtensionSettingsFile.h"
#include "core/panel/PanelZoom.h"
#include "extensions/ExtensionDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>

namespace {

void wheel(QWidget &w, int notches, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(5, 5);
    QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

QAction *action(ExtensionsRig &rig, const char *name)
{
    return rig.ext->contextMenu()->findChild<QAction *>(QString::fromLatin1(name));
}

const QSize kDesign(564, 234);

} // namespace

class TestPanelView : public QObject {
    Q_OBJECT
private slots:
    // Ctrl + wheel steps the zoom by a quarter within 1..6; the wheel alone
    // does nothing. Every part is laid out again at the zoom.
    void wheelZooms()
    {
        ExtensionsRig rig;
        rig.panel.show();
        wheel(rig.panel, 1, Qt::NoModifier);
        QCOMPARE(rig.panel.zoom(), 1.0);
        wheel(rig.panel, 1, Qt::ControlModifier);
        QCOMPARE(rig.panel.zoom(), 1.25);
        QCOMPARE(rig.panel.size(), QSize(705, 293));
        QCOMPARE(rig.ext->settings().zoom, 1.25);
        for (int i = 0; i < 30; ++i)
            wheel(rig.panel, 1, Qt::ControlModifier);
        QCOMPARE(rig.panel.zoom(), 6.0);
        QCOMPARE(rig.panel.size(), kDesign * 6);
        const QRect cell1 = rig.panel.Degit(1)->geometry();
        QCOMPARE(cell1.topLeft(), QPoint(83, 40) * 6);
        QCOMPARE(cell1.size(), rig.panel.Degit(1)->cell().pixelSize() * 6);
        QCOMPARE(rig.panel.ChimeiCtl()->geometry(), QRect(28 * 6, 20 * 6, 35 * 6, 192 * 6));
        QCOMPARE(rig.panel.lblSeiriNum(1)->geometry().topLeft(), QPoint(83, 25) * 6);
        // The model keeps its own sizes: the state does not change with the zoom.
        QCOMPARE(rig.panel.Degit(1)->cell().pixelSize(), QSize(52, 20));
        for (int i = 0; i < 30; ++i)
            wheel(rig.panel, -1, Qt::ControlModifier);
        QCOMPARE(rig.panel.zoom(), 1.0);
        QCOMPARE(rig.panel.size(), kDesign);
        QCOMPARE(rig.panel.Degit(1)->geometry(), QRect(83, 40, 52, 20));
    }

    // The menu's zoom entries carry the keys Ctrl++, Ctrl+− and Ctrl+0.
    void menuZooms()
    {
        ExtensionsRig rig;
        QAction *in = action(rig, "zoomIn");
        QAction *out = action(rig, "zoomOut");
        QAction *actual = action(rig, "zoomActual");
        QVERIFY(in && out && actual);
        QVERIFY(in->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
        QVERIFY(out->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Minus)));
        in->trigger();
        in->trigger();
        QCOMPARE(rig.panel.zoom(), 1.5);
        out->trigger();
        QCOMPARE(rig.panel.zoom(), 1.25);
        actual->trigger();
        QCOMPARE(rig.panel.zoom(), 1.0);
        out->trigger();
        QCOMPARE(rig.panel.zoom(), 1.0);
    }

    // Full screen: the largest zoom that fits, centred on black; the pointer
    // hides after two seconds; Esc leaves it and the window is as before.
    void fullScreen()
    {
        ExtensionsRig rig;
        rig.ctl->show();
        rig.panel.setZoom(2);
        rig.panel.show();
        rig.panel.applyRoundRegion();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.panel));
        const QPoint before = rig.panel.pos();
        const WId controlPanelWindow = rig.ctl->winId();
        action(rig, "fullScreen")->trigger();
        QVERIFY(rig.panel.inFullScreen());
        const QSize screen = rig.panel.screen()->geometry().size();
        QTRY_COMPARE(rig.panel.size(), screen);
        const double fit = panelzoom::fitting(kDesign, screen);
        QCOMPARE(rig.panel.zoom(), fit);
        const QSize shown = panelzoom::size(kDesign, fit);
        const QPoint origin((screen.width() - shown.width()) / 2, (screen.height() - shown.height()) / 2);
        QCOMPARE(rig.panel.panelOrigin(), origin);
        QCOMPARE(rig.panel.ChimeiCtl()->pos(), origin + panelzoom::point(QPoint(28, 20), fit));
        QVERIFY(rig.panel.mask().isEmpty());
        const QImage shot = rig.panel.grab().toImage();
        QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(screen.width() - 1, screen.height() - 1), QColor(Qt::black));
        // The control panel stays above the panel that fills its screen: it
        // is the panel's transient, its native window the same.
        QCOMPARE(rig.ctl->windowHandle()->transientParent(), rig.panel.windowHandle());
        QCOMPARE(rig.ctl->winId(), controlPanelWindow);
        QVERIFY(rig.ctl->isVisible());

        QCOMPARE(rig.panel.cursor().shape(), Qt::ArrowCursor);
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel.cursor().shape(), Qt::BlankCursor, 3000);
        // The zoom of full screen is not the one kept.
        QCOMPARE(rig.ext->settings().zoom, 2.0);

        // Esc on the control panel, too, only leaves full screen.
        QTest::keyClick(rig.ctl.get(), Qt::Key_Escape);
        QVERIFY(!rig.panel.inFullScreen());
        QTRY_COMPARE(rig.panel.size(), kDesign * 2);
        QCOMPARE(rig.panel.zoom(), 2.0);
        QCOMPARE(rig.panel.panelOrigin(), QPoint());
        QCOMPARE(rig.panel.pos(), before);
        QVERIFY(!rig.panel.mask().isEmpty());
        QCOMPARE(rig.panel.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(rig.ctl->winId(), controlPanelWindow);
        QCOMPARE(rig.ctl->windowHandle()->transientParent(), rig.panel.windowHandle());
    }

    // Drawn at size for the device: zoom 1.5 on a screen of ratio 2 gives
    // the very pixels of zoom 3 at ratio 1 in the dots and the fare cells
    // (each part from its own corner: parts lie on whole logical pixels).
    void densityAndZoomMultiply()
    {
        ExtensionsRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        QVERIFY(rig.panel.ChimeiCtl()->display().canvas().dotCount() > 0);
        const auto shot = [&rig](double zoom, qreal ratio) {
            rig.panel.setZoom(zoom);
            QImage image(rig.panel.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            rig.panel.render(&image);
            image.setDevicePixelRatio(1);
            return image;
        };
        const QImage three = shot(3, 1);
        const std::vector<QWidget *> parts { rig.panel.ChimeiCtl(), rig.panel.Degit(1), rig.panel.Degit(24) };
        std::vector<QRect> regions;
        for (QWidget *part : parts)
            regions.push_back(part->geometry());
        const QImage dense = shot(1.5, 2);
        QCOMPARE(dense.size(), three.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            QWidget *part = parts[i];
            const QRect atThree = regions[i];
            const QRect atDense(part->pos() * 2, part->size() * 2);
            const QSize common = atThree.size().boundedTo(atDense.size());
            QVERIFY(common.width() >= atThree.width() - 1 && common.height() >= atThree.height() - 1);
            QVERIFY2(
                dense.copy(QRect(atDense.topLeft(), common)) == three.copy(QRect(atThree.topLeft(), common)),
                qPrintable(part->objectName()));
        }
    }

    // The zoom and the look from the dialog's page, kept in the file; a zoom
    // chosen with the wheel is kept too, at exit, and read again at the next
    // start.
    void dialogAndFileKeepTheView()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("m.ini");
        {
            ExtensionsRig rig;
            rig.ext->load(file, file);
            ExtensionDialog &dialog = rig.ext->dialog();
            auto *zoom = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("zoom"));
            auto *led = dialog.findChild<QCheckBox *>(QStringLiteral("ledLook"));
            QVERIFY(zoom && led);
            QCOMPARE(zoom->value(), 1.0);
            zoom->setValue(2.5);
            led->setChecked(true);
            dialog.accept();
            QCOMPARE(rig.panel.zoom(), 2.5);
            QVERIFY(rig.panel.ledLook());
            wheel(rig.panel, 1, Qt::ControlModifier);
            QCOMPARE(rig.panel.zoom(), 2.75);
            QCOMPARE(ext::loadSettingsFile(file).contents.settings.zoom, 2.5);
            QVERIFY(rig.ext->saveAtExit());
        }
        const ext::SettingsFileLoad saved = ext::loadSettingsFile(file);
        QCOMPARE(saved.status, ext::SettingsFileLoad::Ok);
        QCOMPARE(saved.contents.settings.zoom, 2.75);
        QVERIFY(saved.contents.settings.ledLook);
        ExtensionsRig again;
        again.ext->load(file, file);
        QCOMPARE(again.panel.zoom(), 2.75);
        QCOMPARE(again.panel.size(), panelzoom::size(kDesign, 2.75));
    }

    // "LED表示" from the menu reaches the dots and every cell and is kept.
    void ledLookFromTheMenu()
    {
        ExtensionsRig rig;
        QAction *led = action(rig, "ledLook");
        QVERIFY(led && led->isCheckable());
        led->trigger();
        QVERIFY(rig.ext->settings().ledLook);
        QVERIFY(rig.panel.ledLook());
        QVERIFY(rig.panel.ChimeiCtl()->ledLook());
        for (int k = 0; k <= 24; ++k)
            QVERIFY(rig.panel.Degit(k)->ledLook());
        led->trigger();
        QVERIFY(!rig.panel.ChimeiCtl()->ledLook());
    }
};

QTEST_MAIN(TestPanelView)
#include "tst_panel_view.moc"
