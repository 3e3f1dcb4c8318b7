#include "core/fare/FareCsvWriter.h"
#include "core/fare/Hy3Reader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Both macros must expand to string literals, and they have to be defined when this test is
// compiled.
const QString kSamples = QStringLiteral(MICHIKAZE_SAMPLES_DIR);
const QString kSources = QStringLiteral(MICHIKAZE_SAMPLE_SOURCES);
constexpr int kCells = 24;

} // namespace

class TestFareSamples : public QObject {
    Q_OBJECT
private slots:
    void demoRoutesLoad_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("minStops");
        QTest::newRow("12") << QStringLiteral("12") << 20;
        QTest::newRow("305") << QStringLiteral("305") << 8;
    }
    void demoRoutesLoad()
    {
        QFETCH(QString, route);
        QFETCH(int, minStops);
        const auto file = hy3::readFile(kSamples + "/" + route + ".hy3");
        // The result is tested before it is dereferenced below.
        QVERIFY2(file, qPrintable(route));
        QVERIFY(!file->truncated);
        QVERIFY(!file->exceedsTable());
        QVERIFY(file->records.size() >= minStops);

        // What was built is what the source says.
        QFile source(kSources + "/" + route + ".csv");
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The source must be in the exact form the writer produces. An extra blank line, CR LF or
        // a needless quote would fail here even though the reader accepts it.
        QCOMPARE(farecsv::write(file->records, file->nameBytes), source.readAll());

        const auto &stops = file->records;
        for (int r = 0; r < stops.size(); ++r) {
            QVERIFY(!stops.at(r).Chimei.isEmpty());
            // Columns 25 to 149 must stay empty. Column 150 is left out of the loop because it may
            // hold 0 to 3.
            for (int k = kCells + 1; k < kFareColumns; ++k)
                QCOMPARE(stops.at(r).fare(k), qint16(0));
            QVERIFY(stops.at(r).fare(kFareColumns) >= 0 && stops.at(r).fare(kFareColumns) <= 3);
        }
        // Each ticket's fare never falls as the bus goes on, tickets of stops
        // still ahead show nothing, and a ticket without a fare at a stop (a
        // ride within the town section) shows nothing there either: the demo
        // lights no "-1".
        for (int b = 0; b < stops.size(); ++b) {
            const int ticket = stops.at(b).SeiriNum;
            // A stop without a ticket has no fare column to follow.
            if (ticket < 1)
                continue;
            QVERIFY(ticket <= kCells);
            for (int r = 0; r <= b; ++r)
                QCOMPARE(stops.at(r).fare(ticket), qint16(0));
            int last = 0;
            for (int r = b + 1; r < stops.size(); ++r) {
                const int fare = stops.at(r).fare(ticket);
                QVERIFY(fare != -1);
                // Zeros are allowed only until the first fare. The run 0, 0, 180, 200 passes,
                // while 180, 0 fails below because 0 is less than the last fare.
                if (fare == 0 && last == 0)
                    continue;
                QVERIFY2(fare >= last && fare >= 100,
                    qPrintable(QStringLiteral("ticket %1 stop %2").arg(ticket).arg(r + 1)));
                last = fare;
            }
        }
    }

    void longRouteShowsTheHardCases()
    {
        const auto file = hy3::readFile(kSamples + "/12.hy3");
        QVERIFY(file);
        bool longName = false, bracket = false, bar = false, stop = false, latin = false, noFare = false,
             cityHall = false;
        for (const FareRecord &r : file->records) {
            longName |= r.Chimei.size() >= 7 && !r.Chimei.contains(QRegularExpression("[ -~]"));
            bracket |= r.Chimei.contains(QStringLiteral("（"));
            bar |= r.Chimei.contains(QStringLiteral("ー"));
            stop |= r.Chimei.contains(QStringLiteral("。"));
            latin |= r.Chimei.contains(QRegularExpression("[A-Za-z]"));
            cityHall |= r.Chimei == QStringLiteral("市役所前");
            // A ticket handed out earlier with no fare here.
            for (int k = 1; k < r.SeiriNum && k <= kCells; ++k)
                noFare |= r.fare(k) == 0;
        }
        const FareRecord &last = file->records.last();
        // From the first step on the display lights fares: the tickets of
        // the first stops have them at the next.
        for (int r = 1; r < 4; ++r)
            for (int k = 1; k <= r; ++k)
                QVERIFY2(file->records.at(r).fare(k) > 0,
                    qPrintable(QStringLiteral("stop %1, ticket %2").arg(r + 1).arg(k)));
        QVERIFY(longName);
        QVERIFY(bracket);
        QVERIFY(bar);
        QVERIFY(stop);
        QVERIFY(latin);
        QVERIFY(noFare);
        QVERIFY(cityHall);
        // From the terminus, the earlier the ticket the dearer the ride.
        QVERIFY(last.fare(20) > 0);
        QVERIFY(last.fare(1) > last.fare(20));
    }
};

QTEST_APPLESS_MAIN(TestFareSamples)
#include "tst_fare_samples.moc"
