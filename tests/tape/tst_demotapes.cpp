#include "core/tape/TapeTable.h"

#include <QFile>
#include <QTest>

namespace {

const QString kSamples = QStringLiteral(MICHIKAZE_FIXTURES "/../../samples/");

int stopsOf(const QString &route)
{
    QFile file(kSamples + "fares/" + route + ".csv");
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int stops = 0;
    while (!file.atEnd()) {
        if (!file.readLine().trimmed().isEmpty())
            ++stops;
    }
    return stops;
}

} // namespace

// The demo routes' announcements load and stay in step with their fare
// data: every stop after the first is reached by exactly one linked item.
class TestDemoTapes : public QObject {
    Q_OBJECT
private slots:
    void demoTape_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("12") << "12" << QString::fromUtf8("次は、市役所前です。");
        QTest::newRow("305") << "305" << QString::fromUtf8("次は、終点、岬口です。");
    }
    void demoTape()
    {
        QFETCH(QString, route);
        QFETCH(QString, mentions);
        TapeTable table;
        const TapeLoadResult result = table.load(kSamples + "announcements/", route);
        QVERIFY2(result.ok(), qPrintable(result.describe()));
        const int stops = stopsOf(route);
        QVERIFY(stops > 1);
        int linked = 0;
        bool found = false;
        for (int i = 1; i <= table.GetTapeCount(); ++i) {
            linked += table.GetTapeLinkFlag(i) == 1 ? 1 : 0;
            QVERIFY(table.GetTapeSoundFlag(i) >= 0 && table.GetTapeSoundFlag(i) <= 3);
            found = found || table.item(i)->Text.startsWith(mentions);
        }
        QCOMPARE(linked, stops - 1);
        QVERIFY(found);
        // The first item greets, unlinked, so the first "送り" leaves the
        // display on the first stop.
        QCOMPARE(int(table.GetTapeLinkFlag(1)), 0);
    }
};

QTEST_APPLESS_MAIN(TestDemoTapes)
#include "tst_demotapes.moc"
