/*
 * Checks the findings farecheck::check gives for a fare file: notes on a good route, warnings on
 * doubtful fares and names, and fatal errors for a file that is refused. Each file is put together
 * in memory as a 16-bit record count followed by stop records, goes through hy3::read and then the
 * check, and of() picks the messages of one severity. Messages are compared in full, wording and
 * order included, except for the notes, which are searched for parts.
 */
#include "core/fare/FareCheck.h"
#include "support/Hy3Bytes.h"

#include <QTest>

using farecheck::Severity;
using testhy3::int16;
using testhy3::stop;

namespace {

// The check gets the reader's result rather than records made by hand, so faults of the file
// itself, such as a cut-off record, reach the findings as well.
QVector<farecheck::Finding> checked(const QByteArray &bytes)
{
    return farecheck::check(hy3::read(bytes, 0x7FFF));
}

// Keeps the order of the findings; warnings() compares whole lists, so a changed order of checks
// shows up there.
QStringList of(const QVector<farecheck::Finding> &findings, Severity severity)
{
    QStringList out;
    for (const auto &f : findings)
        if (f.severity == severity)
            out << f.message;
    return out;
}

} // namespace

class TestFareCheck : public QObject {
    Q_OBJECT
private slots:
    void aGoodRouteHasNoWarnings()
    {
        // Column 150 holds a 2 although no stop issues ticket 150. That gives a note and no
        // warning, unlike the fare for ticket 3 in warnings_data().
        const QByteArray file = int16(3) + stop("A", 1) + stop("B", 2, { { 1, 180 }, { 150, 2 } })
            + stop("\x8E\x73\x96\xF0\x8F\x8A\x91\x4F\x93\x8C\x8C\xFB\x83\x6F\x83\x58", 0,
                { { 1, 200 }, { 2, 180 } });
        const auto findings = checked(file);
        QVERIFY(!farecheck::refused(findings));
        QCOMPARE(of(findings, Severity::Warning), QStringList());
        // Joined into one text, so the checks below do not depend on the order of the notes or on
        // how they are split up.
        const QString notes = of(findings, Severity::Note).join('\n');
        QVERIFY2(notes.contains("3 stops"), qPrintable(notes));
        QVERIFY2(notes.contains("longest name: 3 市役所前東口バス, 16 bytes, scrolls"), qPrintable(notes));
        QVERIFY2(notes.contains("tickets issued: 1-2"), qPrintable(notes));
        QVERIFY2(notes.contains("stops issuing no ticket (1): 3 市役所前東口バス"), qPrintable(notes));
        QVERIFY2(notes.contains("column 150 on 1 stops"), qPrintable(notes));
    }

    void nameScrollsFromSevenCells()
    {
        QCOMPARE(farecheck::scrollingNameBytes(), 13);
        // 13 bytes is the longest name that stands still; 14 bytes, seven two-byte characters,
        // scroll.
        QVERIFY(!farecheck::nameScrolls(13));
        QVERIFY(farecheck::nameScrolls(14));
    }

    // The number in brackets is how many cases the warning covers, and stops count from 1. A row
    // must raise nothing besides what it lists, since the whole list of warnings is compared.
    void warnings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("warnings");
        // The fares for ticket 1 rise from 180 to 200, so the shared number is the one thing to
        // warn about.
        QTest::newRow("duplicate ticket")
            << int16(3) + stop("A", 1) + stop("B", 1, { { 1, 180 } }) + stop("C", 3, { { 1, 200 } })
            << QStringList { "duplicate ticket numbers (1): ticket 1 at stops 1,2" };
        // Fares are followed down a ticket's column: ticket 1 goes from 220 at stop 2 to 200 at
        // stop 3.
        QTest::newRow("fare falls")
            << int16(3) + stop("A", 1) + stop("B", 2, { { 1, 220 } })
                + stop("C", 3, { { 1, 200 }, { 2, 180 } })
            << QStringList { "fares that fall along the route (1): ticket 1: 220 at stop 2, 200 at stop 3" };
        QTest::newRow("ticket not yet issued")
            << int16(2) + stop("A", 1) + stop("B", 2, { { 3, 180 } })
            << QStringList { "fares for a ticket no earlier stop issues (1): stop 2 B, ticket 3: 180" };
        // A stop's own ticket counts as not yet issued there: only stops before it can have handed
        // out a ticket used on arrival.
        QTest::newRow("fare for the own ticket")
            << int16(2) + stop("A", 1) + stop("B", 2, { { 2, 180 } })
            << QStringList { "fares for a ticket no earlier stop issues (1): stop 2 B, ticket 2: 180" };
        QTest::newRow("empty name") << int16(1) + stop("", 1)
                                    << QStringList { "stops without a name (1): 1" };
        // Beyond the 24 cells, a column a ticket names holds fares all the same.
        QTest::newRow("fare falls beyond the cells")
            << int16(3) + stop("A", 30) + stop("B", 2, { { 30, 220 } })
                + stop("C", 3, { { 30, 200 }, { 2, 180 } })
            << QStringList {
                   "ticket numbers above 24, whose fares show only with ページ切替表示 (1): 1 A: 30",
                   "fares that fall along the route (1): ticket 30: 220 at stop 2, 200 at stop 3"
               };
        // Stop 4 has 220, 0 and 180 for tickets 1 to 3, so the 0 lies between two fares. In the
        // row after this one the zeros come after the last fare and give no warning.
        QTest::newRow("fare left out between fares")
            << int16(4) + stop("A", 1) + stop("B", 2, { { 1, 180 } })
                + stop("C", 3, { { 1, 200 }, { 2, 180 } }) + stop("D", 4, { { 1, 220 }, { 3, 180 } })
            << QStringList {
                   "fares of 0 between fares (a dark cell where a fare is expected) (1): stop 4 D, ticket 2"
               };
        // The last stops boarded before this one may be no section of it.
        QTest::newRow("no fare from the last stops") << int16(4) + stop("A", 1) + stop("B", 2, { { 1, 180 } })
                + stop("C", 3, { { 1, 200 } })
                + stop("D", 4, { { 1, 220 } }) << QStringList {};
        // The -1 fares at stop 3 pass without a warning, for ticket 1 and ticket 2 alike; -5 does
        // not.
        QTest::newRow("negative fare")
            << int16(3) + stop("A", 1) + stop("B", 2, { { 1, -5 } }) + stop("C", 3, { { 1, -1 }, { 2, -1 } })
            << QStringList { "negative fares other than -1 (1): stop 2 B, ticket 1: -5" };
        QTest::newRow("tab in a name")
            << int16(2) + stop("A\tB", 1) + stop("C", 2, { { 1, 180 } })
            << QStringList { "names holding control characters (tabs, line breaks) (1): 1" };
    }
    void warnings()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, warnings);
        const auto findings = checked(file);
        // Warnings alone do not refuse a file.
        QVERIFY(!farecheck::refused(findings));
        QCOMPARE(of(findings, Severity::Warning), warnings);
    }

    // Faults that refuse the file. Each row must give exactly one fatal finding; notes and
    // warnings beside it are not looked at.
    void fatal_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        // All 302 records are really there, so the count is at fault and not a file that ends too
        // early.
        QByteArray many = int16(302);
        for (int i = 0; i < 302; ++i)
            many += stop("S", 0);
        QTest::newRow("302 stops") << many
                                   << "302 stops; the simulator takes at most 301 and refuses the file";
        // left() cuts only the second stop, as the member call binds before the +. Record 1 stays
        // whole, hence the 1 complete record in the message.
        QTest::newRow("cut short") << int16(2) + stop("A", 1) + stop("B", 2).left(40)
                                   << "the file ends inside record 2 of 2: only 1 records are complete";
        QTest::newRow("negative count") << int16(-3) << "record count -3 is negative";
        // The count takes two bytes and the file has one.
        QTest::newRow("no count") << QByteArray("\x01", 1)
                                  << "the file is too short to hold its record count";
    }
    void fatal()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        const auto findings = checked(file);
        QVERIFY(farecheck::refused(findings));
        QCOMPARE(of(findings, Severity::Fatal), QStringList { error });
    }
};

QTEST_APPLESS_MAIN(TestFareCheck)
#include "tst_fare_check.moc"
