// On a screen with two device pixels per logical pixel the control shows
// its cell rendered at that ratio, not the scale-1 bitmap blown up.
#include "controls/degit/M_Degit.h"

#include <QApplication>
#include <QTest>

class TestDegitWidgetHiDpi : public QObject {
    Q_OBJECT
private slots:
    void showsASharpRendering()
    {
        M_Degit cell;
        cell.setValue(1230);
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        QCOMPARE(cell.devicePixelRatioF(), 2.0);
        QImage shown = cell.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(104, 40));
        const QImage sharp = cell.cell().render(2.0);
        QCOMPARE(shown, sharp);
        const QImage blownUp = cell.image().scaled(104, 40).convertToFormat(QImage::Format_RGB32);
        QVERIFY(shown != blownUp);
    }

    void followsANewValue()
    {
        M_Degit cell;
        cell.setValue(5);
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        (void)cell.grab();
        cell.setValue(7);
        QCOMPARE(cell.grab().toImage().convertToFormat(QImage::Format_RGB32), cell.cell().render(2.0));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestDegitWidgetHiDpi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_degit_widget_hidpi.moc"
