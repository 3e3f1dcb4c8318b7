// On a screen with two device pixels per logical pixel the preview picture
// keeps its ticket at that density: sharp text, bars a scanner still reads.
#include "core/ticket/TicketLibrary.h"
#include "operation/TicketPicture.h"
#include "support/BarcodeReader.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

class TestTicketPictureHiDpi : public QObject {
    Q_OBJECT
private slots:
    void keepsTheTicketAtTheScreensDensity()
    {
        TicketPicture picture;
        picture.setPictureSize(220, 93);
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        picture.clear();
        QCOMPARE(picture.image().size(), QSize(440, 186));
        QCOMPARE(picture.image().devicePixelRatio(), 2.0);
        {
            QPainter painter(&picture.image());
            ticketlib::Mizore_DrawSeiriken(QStringLiteral(MICHIKAZE_TICKET_SAMPLES "/ticket-barcode.4SP"),
                painter, QStringLiteral("市役所前"), QStringLiteral("12-31-2008"), QStringLiteral("08:05:09"),
                12, 7, 3, 0);
        }
        picture.update();
        const QImage shown = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(440, 186));
        QCOMPARE(shown, picture.image().convertToFormat(QImage::Format_RGB32));
        QCOMPARE(testbarcode::decode(shown), QStringList { "CODE-128:012007" });
        // Not the scale-1 ticket blown up: the fine print has half-pixel detail.
        QImage single(220, 93, QImage::Format_RGB32);
        single.fill(Qt::white);
        {
            QPainter painter(&single);
            ticketlib::Mizore_DrawSeiriken(QStringLiteral(MICHIKAZE_TICKET_SAMPLES "/ticket-barcode.4SP"),
                painter, QStringLiteral("市役所前"), QStringLiteral("12-31-2008"), QStringLiteral("08:05:09"),
                12, 7, 3, 0);
        }
        QVERIFY(shown != single.scaled(440, 186));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestTicketPictureHiDpi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ticket_picture_hidpi.moc"
