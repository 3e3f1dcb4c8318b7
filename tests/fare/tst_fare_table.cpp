/*
 * Checks the in-memory fare table: storing single cells from loosely typed values, copying whole
 * lists, clearing, and reading outside its bounds. Rows and columns count from 1, with the name in
 * column 1, the ticket number in column 2 and fare n in column n + 2. A failure comes back as a
 * result that failureText turns into a message, and an empty text means success. Most tests use a
 * table of their own; the last one works on the single table shared through DataIo and leaves the
 * row it used cleared.
 */
#include "core/fare/DataIo.h"
#include "core/fare/FareTable.h"
#include "support/ResultText.h"

#include <QTest>

namespace {

// Table rows carry the arguments as variants: a text, a double or a whole number.
TaggedValue tagged(const QVariant &v)
{
    // The type decides which conversion SetFareItem has to make, so a text such as "7" must stay a
    // text and 2.5 a double. What is neither is passed on as a whole number.
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    return v.toLongLong();
}

FareRecord recordNo(int k)
{
    FareRecord r;
    r.Chimei = QStringLiteral("停留所%1").arg(k);
    r.SeiriNum = qint16(k);
    // The values depend on both row and column, so a misplaced row or fare shows up: record 2 runs
    // from 20 to 2 * 10 + 149 = 169. Even record 302 ends at 3169, well within 16 bits.
    for (int i = 0; i < kFareColumns; ++i)
        r.Fare[size_t(i)] = qint16(k * 10 + i);
    return r;
}

QVector<FareRecord> records(int count)
{
    QVector<FareRecord> list;
    // Record k belongs in row k, which lets the tests compare a row with recordNo of its own
    // number.
    for (int k = 1; k <= count; ++k)
        list << recordNo(k);
    return list;
}

} // namespace

class TestFareTable : public QObject {
    Q_OBJECT
private slots:
    void startsCleared()
    {
        FareTable table;
        for (int r = 1; r <= kFareRows; ++r)
            QCOMPARE(table.row(r), FareRecord());
    }

    void setFareItemStores_data()
    {
        QTest::addColumn<QVariant>("row");
        QTest::addColumn<QVariant>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expectedRow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("seiriNum");
        QTest::addColumn<int>("fareIndex"); // 1-based, 0 for none
        QTest::addColumn<int>("fare");

        QTest::newRow("name") << QVariant(1) << QVariant(1) << QVariant(QStringLiteral("市役所前")) << 1
                              << QStringLiteral("市役所前") << 0 << 0 << 0;
        // Column 1 takes numbers too and stores them as text.
        QTest::newRow("number as name")
            << QVariant(5) << QVariant(1) << QVariant(120) << 5 << QStringLiteral("120") << 0 << 0 << 0;
        QTest::newRow("ticket number")
            << QVariant(301) << QVariant(2) << QVariant(-7) << 301 << QString() << -7 << 0 << 0;
        // Blanks around a number in a text are ignored.
        QTest::newRow("ticket number from text")
            << QVariant(2) << QVariant(2) << QVariant(QStringLiteral(" 12 ")) << 2 << QString() << 12 << 0
            << 0;
        QTest::newRow("first fare") << QVariant(3) << QVariant(3) << QVariant(32767) << 3 << QString() << 0
                                    << 1 << 32767;
        QTest::newRow("last fare") << QVariant(3) << QVariant(152) << QVariant(-32768) << 3 << QString() << 0
                                   << 150 << -32768;
        // Column 26 is fare 24, as two columns come before the fares.
        QTest::newRow("fare -1") << QVariant(4) << QVariant(26) << QVariant(-1) << 4 << QString() << 0 << 24
                                 << -1;
        QTest::newRow("row and column as text")
            << QVariant(QStringLiteral("7")) << QVariant(QStringLiteral("10"))
            << QVariant(QStringLiteral("230")) << 7 << QString() << 0 << 8 << 230;
        // Row and value are both rounded, and a half goes to the even neighbour: 2.5 picks row 2
        // and 10.5 stores 10.
        QTest::newRow("halves round to even")
            << QVariant(2.5) << QVariant(3) << QVariant(10.5) << 2 << QString() << 0 << 1 << 10;
    }
    void setFareItemStores()
    {
        QFETCH(QVariant, row);
        QFETCH(QVariant, column);
        QFETCH(QVariant, value);
        QFETCH(int, expectedRow);
        QFETCH(QString, name);
        QFETCH(int, seiriNum);
        QFETCH(int, fareIndex);
        QFETCH(int, fare);

        FareTable table;
        // An empty text means that the call reported no failure.
        QCOMPARE(failureText(table.SetFareItem(tagged(row), tagged(column), tagged(value))), QString());
        FareRecord expected;
        expected.Chimei = name;
        expected.SeiriNum = qint16(seiriNum);
        // In rows without a fare the index is 0, and 0 - 1 must not reach the array. The call of
        // fare(0) further down is fine, since it reads as zero.
        if (fareIndex)
            expected.Fare[size_t(fareIndex - 1)] = qint16(fare);
        QCOMPARE(table.row(expectedRow), expected);
        QCOMPARE(table.row(expectedRow).fare(fareIndex), qint16(fare));
        // The remaining rows are checked as well, so a value written to a second place would be
        // noticed.
        for (int r = 1; r <= kFareRows; ++r) {
            if (r != expectedRow)
                QCOMPARE(table.row(r), FareRecord());
        }
    }

    void setFareItemFailures_data()
    {
        QTest::addColumn<QVariant>("row");
        QTest::addColumn<QVariant>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");

        const QString range = QStringLiteral("インデックスが有効範囲にありません。");
        const QString overflow = QStringLiteral("オーバーフローしました。");
        const QString mismatch = QStringLiteral("型が一致しません。");
        QTest::newRow("row 0") << QVariant(0) << QVariant(3) << QVariant(1) << range;
        QTest::newRow("row 302") << QVariant(302) << QVariant(1) << QVariant(QStringLiteral("x")) << range;
        QTest::newRow("row -1") << QVariant(-1) << QVariant(2) << QVariant(1) << range;
        // 70000 gives an overflow where 302 gives a range failure: the number has to fit 16 bits
        // before it is compared with the table size.
        QTest::newRow("row beyond 16 bits") << QVariant(70000) << QVariant(3) << QVariant(1) << overflow;
        QTest::newRow("row not a number")
            << QVariant(QStringLiteral("a")) << QVariant(3) << QVariant(1) << mismatch;
        QTest::newRow("column 0") << QVariant(1) << QVariant(0) << QVariant(1) << range;
        QTest::newRow("column 153") << QVariant(1) << QVariant(153) << QVariant(1) << range;
        // An empty text is a type mismatch; it does not count as 0, which would have given the
        // range failure.
        QTest::newRow("column empty text")
            << QVariant(1) << QVariant(QStringLiteral("")) << QVariant(1) << mismatch;
        QTest::newRow("fare 32768") << QVariant(1) << QVariant(3) << QVariant(32768) << overflow;
        QTest::newRow("fare -32769") << QVariant(1) << QVariant(152) << QVariant(-32769) << overflow;
        QTest::newRow("fare text") << QVariant(1) << QVariant(4) << QVariant(QStringLiteral("百円"))
                                   << mismatch;
        QTest::newRow("ticket number empty")
            << QVariant(1) << QVariant(2) << QVariant(QStringLiteral("")) << mismatch;
        // 40000.0 is a double without a fraction, and still fails as overflow since a ticket
        // number ends at 32767.
        QTest::newRow("ticket number 40000.0") << QVariant(1) << QVariant(2) << QVariant(40000.0) << overflow;
    }
    void setFareItemFailures()
    {
        QFETCH(QVariant, row);
        QFETCH(QVariant, column);
        QFETCH(QVariant, value);
        QFETCH(QString, message);

        FareTable table;
        // The table starts full, so that a failing call which cleared or changed a cell would be
        // seen.
        QCOMPARE(failureText(table.copyFrom(records(kFareRows))), QString());
        // This is a separate copy of the table, taken before the failing call, for comparison row
        // by row.
        const FareTable before = table;
        QCOMPARE(failureText(table.SetFareItem(tagged(row), tagged(column), tagged(value))), message);
        for (int r = 1; r <= kFareRows; ++r)
            QCOMPARE(table.row(r), before.row(r));
    }

    void clearFareTableClearsEveryRow()
    {
        FareTable table;
        QCOMPARE(failureText(table.copyFrom(records(kFareRows))), QString());
        // Makes sure that the last row was really filled, as clearing an empty table would prove
        // nothing.
        QCOMPARE(table.row(kFareRows), recordNo(kFareRows));
        table.ClearFareTable();
        for (int r = 1; r <= kFareRows; ++r)
            QCOMPARE(table.row(r), FareRecord());
    }

    void copyFillsRowsAndClearsTheRest_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("count");
        // Rows 6 to 20 held data from the first copy and must be cleared by the second.
        QTest::newRow("fewer rows than before") << 20 << 5;
        QTest::newRow("one") << 0 << 1;
        // Copying an empty list succeeds and amounts to clearing the table.
        QTest::newRow("none") << 10 << 0;
        QTest::newRow("exactly the table") << 3 << kFareRows;
    }
    void copyFillsRowsAndClearsTheRest()
    {
        QFETCH(int, previous);
        QFETCH(int, count);
        FareTable table;
        QCOMPARE(failureText(table.copyFrom(records(previous))), QString());
        QCOMPARE(failureText(table.copyFrom(records(count))), QString());
        for (int r = 1; r <= kFareRows; ++r)
            QCOMPARE(table.row(r), r <= count ? recordNo(r) : FareRecord());
    }

    void copyOfMoreThanTheTableFailsAtRow302()
    {
        FareTable table;
        QCOMPARE(failureText(table.copyFrom(records(kFareRows + 1))),
            QStringLiteral("インデックスが有効範囲にありません。"));
        // The copy is not undone when it fails: the 301 rows that fit hold the new data although
        // the call reports a failure. A caller that needs the old contents has to keep them
        // itself.
        for (int r = 1; r <= kFareRows; ++r)
            QCOMPARE(table.row(r), recordNo(r));
    }

    void rowsOutsideTheTableReadCleared()
    {
        FareTable table;
        QCOMPARE(failureText(table.copyFrom(records(kFareRows))), QString());
        // Reading outside the table gives a cleared record and no failure, unlike SetFareItem,
        // which reports the index. Use isRow to tell such a row from an empty one.
        QCOMPARE(table.row(0), FareRecord());
        QCOMPARE(table.row(kFareRows + 1), FareRecord());
        QCOMPARE(table.row(-5), FareRecord());
        QVERIFY(!FareTable::isRow(0));
        QVERIFY(FareTable::isRow(kFareRows));
    }

    void fareOutsideTheColumnsReadsZero()
    {
        const FareRecord r = recordNo(2);
        QCOMPARE(r.fare(1), qint16(20));
        QCOMPARE(r.fare(150), qint16(169));
        // Indexes on either side of 1..150 read as 0, the same value as a column without a fare.
        QCOMPARE(r.fare(0), qint16(0));
        QCOMPARE(r.fare(151), qint16(0));
    }

    void moduleTableIsOneObject()
    {
        // Comparing addresses proves that both calls return the same object, not two equal tables.
        QCOMPARE(&DataIo::fareTable(), &DataIo::fareTable());
        QCOMPARE(failureText(DataIo::SetFareItem(9, 1, "終点")), QString());
        // Column 4 is fare 2, which is read back through the shared table below.
        QCOMPARE(failureText(DataIo::SetFareItem(9, 4, 310)), QString());
        QCOMPARE(DataIo::fareTable().row(9).Chimei, QStringLiteral("終点"));
        QCOMPARE(DataIo::fareTable().row(9).fare(2), qint16(310));
        // The table outlives this test, so clearing it also keeps these values from later users in
        // the same process.
        DataIo::ClearFareTable();
        QCOMPARE(DataIo::fareTable().row(9), FareRecord());
    }
};

QTEST_APPLESS_MAIN(TestFareTable)
#include "tst_fare_table.moc"
