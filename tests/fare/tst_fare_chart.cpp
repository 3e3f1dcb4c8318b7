/*
 * Checks the chart form of a fare CSV, in which a row is the stop where one gets off and its fares
 * stand under the earlier stops by position. farechart::read turns those positions into the
 * ticket-number columns of FareRecord, farechart::write goes the other way, and
 * farechart::obstacle tells where a set of records has no chart form. Expected records are built
 * with stop() and compared whole, so a stray fare in another column fails a test too. The
 * functions ending in _data feed rows to the test of the same name, which Qt Test runs once per
 * row.
 */
#include "core/fare/FareChart.h"

#include <QTest>

namespace {

// Pairs are { ticket number, fare }, not { position, fare }: { 5, 180 } fills Fare[4]. Ticket
// numbers count from 1 here; a 0 would index before the array. Columns not named stay as
// FareRecord's default leaves them.
FareRecord stop(const QString &name, int ticket, std::initializer_list<std::pair<int, int>> fares = {})
{
    FareRecord r;
    r.Chimei = name;
    r.SeiriNum = qint16(ticket);
    for (const auto &[column, fare] : fares)
        r.Fare[size_t(column - 1)] = qint16(fare);
    return r;
}

} // namespace

class TestFareChart : public QObject {
    Q_OBJECT
private slots:
    void readsTheTriangle()
    {
        // Stop 3 issues no ticket; stop 4's ticket is its position; the
        // empty fare from stop 2 to stop 4 is no fare.
        const QByteArray csv = "駅前,1\n"
                               "本町,5,180\n"
                               "港町,0,200,180\n"
                               "岬口,,230,,\n";
        const farechart::ReadResult r = farechart::read(csv);
        // value(0) gives a default error when the list is empty, where at(0) would be out of
        // range; the message may be built even when the check holds.
        QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.value(0).toString()));
        QCOMPARE(r.records.size(), 4);
        QCOMPARE(r.records.at(0), stop("駅前", 1));
        QCOMPARE(r.records.at(1), stop("本町", 5, { { 1, 180 } }));
        // The second fare of row 3 stands under stop 2, which issues ticket 5, so it lands in
        // column 5 and not in column 2.
        QCOMPARE(r.records.at(2), stop("港町", 0, { { 1, 200 }, { 5, 180 } }));
        // The third fare cell stands under the stop without a ticket; being empty it is accepted,
        // while a number there would be an error.
        QCOMPARE(r.records.at(3), stop("岬口", 4, { { 1, 230 } }));
    }

    void writesWhatItReads()
    {
        // Stop 2 issues ticket 5, so position and ticket number differ and a writer that mixed
        // them up would be caught. The -1 checks that a negative fare is written as it is.
        const QVector<FareRecord> records { stop("駅前", 1), stop("本町", 5, { { 1, 180 } }),
            stop("港町", 0, { { 1, 200 }, { 5, -1 } }), stop("岬口,東", 4, { { 5, 230 } }) };
        QVERIFY(!farechart::obstacle(records));
        const QByteArray csv = farechart::write(records);
        // The last line has 4,,230 because column 1 holds 0, written as an empty cell, and column
        // 5 belongs to stop 2. Nothing follows for stop 3, which issues no ticket.
        QCOMPARE(csv, QByteArray("駅前,1\n本町,5,180\n港町,0,200,-1\n\"岬口,東\",4,,230\n"));
        const farechart::ReadResult back = farechart::read(csv);
        QVERIFY(back.errors.isEmpty());
        QCOMPARE(back.records, records);
    }

    void sharedTicketNumbersAgreeing()
    {
        // A loop: the first and the last-but-one stop hand out ticket 1.
        const farechart::ReadResult r = farechart::read("A,1\nB,2,180\nA,1,200,180\nC,3,220,200,220\n");
        QVERIFY(r.errors.isEmpty());
        // Row 4 gives 220 under stop 1 and again under stop 3. Both go to column 1, which can hold
        // one value, so the row is readable because the two agree.
        QCOMPARE(r.records.at(3).fare(1), qint16(220));
    }

    // Each row holds one fault and is otherwise well formed, since errors() expects exactly one
    // error. Lines, columns and stops in the messages count from 1, and name and ticket number are
    // columns 1 and 2.
    void errors_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("japanese");
        // Stop 2 may have one fare, in column 3, so column 4 is the first field too many.
        QTest::newRow("more fares than earlier stops")
            << QByteArray("A,1\nB,2,180,200\n")
            << "line 2, column 4: stop 2 has 1 earlier stops but the line gives 2 fares"
            << "2行目 4列: 2番目の停留所の前には1停留所しかありませんが、運賃が2個あります";
        QTest::newRow("fare from a stop without a ticket")
            << QByteArray("A,0\nB,2,180\n")
            << "line 2, column 3: stop 1 issues no ticket (ticket number 0), so it has no fare"
            << "2行目 3列: 1番目の停留所は整理券を出さない（整理券番号0）ため、運賃は書けません";
        QTest::newRow("ticket without a column")
            << QByteArray("A,151\n")
            << "line 1, column 2: ticket number 151 has no fare column; use 1..150, or 0 for a stop that "
               "issues none"
            << "1行目 2列: 整理券番号 151 "
               "には運賃の列がありません。1〜150、整理券を出さない停留所は0にしてください";
        // The 150 stops before give ticket 0 outright and raise no error themselves. Stop 151
        // leaves its ticket number empty, would take its position 151, and so passes the last fare
        // column.
        QByteArray long151;
        for (int i = 0; i < 150; ++i)
            long151 += "S,0\n";
        QTest::newRow("position 151 as ticket number")
            << long151 + "T,\n"
            << "line 151, column 2: stop 151 cannot take its position as ticket number (1..150); give one, "
               "or 0 "
               "for a stop that issues none"
            << "151行目 2列: "
               "151番目の停留所は位置を整理券番号にできません（1〜150）。番号を書くか、整理券を出さない停留所"
               "は0にしてください";
        QTest::newRow("fare of 40000")
            << QByteArray("A,1\nB,2,40000\n") << "line 2, column 3: 40000 is outside -32768..32767"
            << "2行目 3列: 40000 は -32768〜32767 の範囲外です";
        // The fault is put at column 4, the second of the two fares that claim ticket 1; the 200
        // in column 3 is fine on its own.
        QTest::newRow("shared ticket, differing fares")
            << QByteArray("A,1\nB,1,180\nC,3,200,220\n")
            << "line 3, column 4: stops 1 and 2 both issue ticket 1 but their fares differ (200, 220)"
            << "3行目 4列: 1番目と2番目の停留所は同じ整理券番号 1 ですが、運賃が違います（200、220）";
        // Rows 1 and 2 give 3 and 2 fares where 0 and 1 stops come before them, hence the 2 rows
        // in the message. One error for the whole file, without a column, takes the place of one
        // per row.
        QTest::newRow("upper triangle")
            << QByteArray("A,1,180,200,220\nB,2,180,200\nC,3,180\nD,4\n")
            << "line 1: fares seem to be in the upper triangle: rows are boarding stops? (2 rows give more "
               "fares than earlier stops) In the chart form each row is the stop where one gets off, with "
               "the fares from the stops before it"
            << "1行目: "
               "運賃が右上の三角にあるようです。行が乗車停留所になっていませんか（2行で運賃が前の停留所の"
               "数より多くあります）。三角表CSVでは各行が降車停留所で、その前の停留所からの運賃を書きます";
        // The last row ends in an empty field beyond its two earlier stops. That field is not
        // counted as a fare, so the header remains the sole error.
        QTest::newRow("header row")
            << QByteArray("停留所名,整理券番号,1,2\nA,1\nB,2,180\nC,3,200,180,\n")
            << "line 1: looks like a header (titles, not a stop); a fare CSV has none: delete the line"
            << "1行目: 見出しの行のようです。運賃CSVに見出しは不要です。この行を削除してください";
        QTest::newRow("not a number")
            << QByteArray("A,1\nB,2,百八十\n") << "line 2, column 3: \"百八十\" is not a whole number"
            << "2行目 3列: 「百八十」は整数ではありません";
        // One stop more than the limit of 301; the error names the first line beyond it.
        QByteArray many;
        for (int i = 0; i < 302; ++i)
            many += "S,0\n";
        QTest::newRow("302 stops") << many << "line 302: more than 301 stops"
                                   << "302行目: 停留所が301を超えています";
    }
    void errors()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        QFETCH(QString, japanese);
        const farechart::ReadResult r = farechart::read(csv);
        // Exactly one error, so a fault that set off further reports down the file would fail
        // here.
        QCOMPARE(r.errors.size(), 1);
        QCOMPARE(r.errors.at(0).toString(), error);
        QCOMPARE(r.errors.at(0).toJapanese(), japanese);
    }

    // A header row is no stop: the stops count from the line below it.
    void aHeaderRowIsNoStop()
    {
        const farechart::ReadResult r
            = farechart::read("停留所名,整理券番号,1,2\nA,1\nB,2,180\nC,3,200,180\n");
        QCOMPARE(r.errors.size(), 1);
        // The stops are returned along with the error. Were the header counted as stop 1, there
        // would be four records and the 200 of the last row would belong to another stop.
        QCOMPARE(r.records.size(), 3);
        QCOMPARE(r.records.at(2).fare(1), qint16(200));
        QCOMPARE(r.records.at(2).fare(2), qint16(180));
    }

    void aLineOf500FieldsFails()
    {
        // Two fields and 498 fares make 500, far more than the 150 fare columns of a record.
        QByteArray line = "Z,3";
        for (int i = 0; i < 498; ++i)
            line += ",180";
        const farechart::ReadResult r = farechart::read("A,1\nB,2,180\n" + line + "\n");
        QCOMPARE(r.errors.size(), 1);
        QCOMPARE(r.errors.at(0).line, 3);
        // Stop 3 has two earlier stops, whose fares fill columns 3 and 4, so column 5 is the first
        // surplus one. The 496 surplus fares give a single error.
        QCOMPARE(r.errors.at(0).column, 5);
    }

    // Records that the chart form cannot express. Row and column count from 1, the column being
    // the ticket number of the fare that has no place.
    void obstacles_data()
    {
        QTest::addColumn<QVector<FareRecord>>("records");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // No stop issues ticket 150, so there is no position in the row under which the value 2
        // could be written.
        QTest::newRow("control value in column 150")
            << QVector<FareRecord> { stop("A", 1), stop("B", 2, { { 1, 180 }, { 150, 2 } }) } << 2 << 150;
        // A row has places for the stops before it and none for the stop itself.
        QTest::newRow("fare for the stop's own ticket")
            << QVector<FareRecord> { stop("A", 1), stop("B", 2, { { 2, 180 } }) } << 2 << 2;
        // Column 0 marks a fault in the ticket number rather than in a fare.
        QTest::newRow("ticket beyond 150") << QVector<FareRecord> { stop("A", 200) } << 1 << 0;
        QTest::newRow("fare on the first stop")
            << QVector<FareRecord> { stop("A", 1, { { 1, 5 } }) } << 1 << 1;
    }
    void obstacles()
    {
        QFETCH(QVector<FareRecord>, records);
        QFETCH(int, row);
        QFETCH(int, column);
        const auto obstacle = farechart::obstacle(records);
        // QVERIFY leaves the function when it fails, so the lines below dereference a value that
        // is there.
        QVERIFY(obstacle);
        QCOMPARE(obstacle->row, row);
        QCOMPARE(obstacle->column, column);
        QVERIFY(!obstacle->message.isEmpty());
        QVERIFY(!obstacle->japanese.isEmpty());
    }
};

// Runs without an application object; a test added here must not rely on one.
QTEST_APPLESS_MAIN(TestFareChart)
#include "tst_fare_chart.moc"
