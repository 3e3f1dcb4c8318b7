/*
 * Hands short byte strings to gtfs::parseCsv and compares the Table or the gtfs::Error that comes
 * back. Apart from keptOrNotRefused the tests run in pairs: a function ending in _data declares
 * columns and adds rows, and QFETCH in its partner takes them by the same name and type, so the
 * two must change together. Accepted input is also written out with gtfs::writeCsv and parsed
 * again. Line numbers start at 1, and 0 stands for a fault that belongs to no single line.
 */
#include "core/gtfs/FeedCsv.h"

#include <QTest>

using gtfs::Table;

class TestGtfsCsv : public QObject {
    Q_OBJECT
private slots:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QVector<QStringList>>("rows");
        QTest::addColumn<QVector<int>>("lines");
        using Rows = QVector<QStringList>;
        QTest::newRow("plain LF") << QByteArray("a,b\n1,2\n3,4\n") << QStringList { "a", "b" }
                                  << Rows { { "1", "2" }, { "3", "4" } } << QVector<int> { 2, 3 };
        QTest::newRow("CR LF, no end") << QByteArray("a,b\r\n1,2\r\n3,4") << QStringList { "a", "b" }
                                       << Rows { { "1", "2" }, { "3", "4" } } << QVector<int> { 2, 3 };
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBFstop_id,x\n1,2\n") << QStringList { "stop_id", "x" }
            << Rows { { "1", "2" } } << QVector<int> { 2 };
        QTest::newRow("quoted comma, quote and line end")
            << QByteArray("a,b\n\"x,y\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",z\n5,6\n")
            << QStringList { "a", "b" }
            << Rows { { "x,y", "say \"hi\"" }, { "two\r\nlines", "z" }, { "5", "6" } }
            << QVector<int> { 2, 3, 5 };
        QTest::newRow("short row padded, blank lines skipped")
            << QByteArray("a,b,c\n\n1\n\r\n2,3,\n") << QStringList { "a", "b", "c" }
            << Rows { { "1", "", "" }, { "2", "3", "" } } << QVector<int> { 3, 5 };
        // Fields beyond the header may go only when they are empty. In "too many fields" of
        // refuses_data the extra one holds text, and that is an error.
        QTest::newRow("trailing empty fields dropped")
            << QByteArray("a\n1,,\n") << QStringList { "a" } << Rows { { "1" } } << QVector<int> { 2 };
        QTest::newRow("header blanks trimmed") << QByteArray(" a , b\n1,2\n") << QStringList { "a", "b" }
                                               << Rows { { "1", "2" } } << QVector<int> { 2 };
        // The quotes tell a row of one empty field from a blank line, which would be skipped.
        QTest::newRow("one empty quoted field is a row")
            << QByteArray("a\n\"\"\n") << QStringList { "a" } << Rows { { "" } } << QVector<int> { 2 };
    }
    void reads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, header);
        QFETCH(QVector<QStringList>, rows);
        QFETCH(QVector<int>, lines);
        Table t;
        gtfs::Error e;
        QVERIFY2(gtfs::parseCsv("f.txt", bytes, &t, &e), qPrintable(e.toString()));
        QCOMPARE(t.header, header);
        QCOMPARE(t.rows, rows);
        QCOMPARE(t.lines, lines);
        for (int k = 0; k < header.size(); ++k)
            QCOMPARE(t.column(header[k]), k);
        QCOMPARE(t.column("missing"), -1);
        // Written back and read again: the same table.
        Table again;
        // Line numbers are not compared, since blank lines skipped the first time may be gone from
        // the written text. The row of one empty field survives only if the writer does not put it
        // down as a blank line.
        QVERIFY(gtfs::parseCsv("f.txt", gtfs::writeCsv(t.header, t.rows), &again, &e));
        QCOMPARE(again.header, t.header);
        QCOMPARE(again.rows, t.rows);
    }

    // Only the columns asked for, as if the file had no others; the rest
    // still have to be well formed.
    void keeps_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("keep");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QVector<QStringList>>("rows");
        using Rows = QVector<QStringList>;
        // The list of names sets no order: asking for c, then a gives a, c. The comma inside the
        // dropped "x,y" must not push 6 out of column c.
        QTest::newRow("two of three, file order")
            << QByteArray("a,b,c\n1,2,3\n4,\"x,y\",6\n") << QStringList { "c", "a" }
            << QStringList { "a", "c" } << Rows { { "1", "3" }, { "4", "6" } };
        QTest::newRow("one the file lacks") << QByteArray("a,b\n1,2\n") << QStringList { "b", "z" }
                                            << QStringList { "b" } << Rows { { "2" } };
        // The row ends before c, which must come back as an empty field so that each row stays as
        // long as the header.
        QTest::newRow("short row") << QByteArray("a,b,c\n1\n") << QStringList { "c" } << QStringList { "c" }
                                   << Rows { { "" } };
    }
    void keeps()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, keep);
        QFETCH(QStringList, header);
        QFETCH(QVector<QStringList>, rows);
        Table t;
        gtfs::Error e;
        QVERIFY2(gtfs::parseCsv("f.txt", bytes, &t, &e, keep), qPrintable(e.toString()));
        QCOMPARE(t.header, header);
        QCOMPARE(t.rows, rows);
        for (int k = 0; k < header.size(); ++k)
            QCOMPARE(t.column(header[k]), k);
        // Each input has a column b, so this shows that a column not asked for is not found
        // either.
        QCOMPARE(t.column("b") >= 0, header.contains("b"));
    }

    // Keeping only a does not narrow the checks: three fields are still counted against the two
    // columns of the file, and b named twice is still refused though nobody wants it.
    void keptOrNotRefused()
    {
        Table t;
        gtfs::Error e;
        QVERIFY(!gtfs::parseCsv("f.txt", "a,b\n1,2,3\n", &t, &e, { "a" }));
        QCOMPARE(e.line, 2);
        QVERIFY(!gtfs::parseCsv("f.txt", "a,b,b\n1,2,3\n", &t, &e, { "a" }));
        QCOMPARE(e.column, QStringLiteral("b"));
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("says");
        QTest::newRow("quote never closes") << QByteArray("a,b\n1,2\n3,\"open\n4,5\n") << 3 << ""
                                            << "never ends";
        QTest::newRow("text after a quote") << QByteArray("a\n\"x\"y\n") << 2 << ""
                                            << "after a closing quote";
        QTest::newRow("too many fields") << QByteArray("a,b\n1,2\n1,2,3\n") << 3 << ""
                                         << "3 fields";
        QTest::newRow("not UTF-8") << QByteArray("a\nok\n\x82\xA0\n") << 3 << ""
                                   << "not UTF-8";
        QTest::newRow("column named twice") << QByteArray("a,b,a\n1,2,3\n") << 1 << "a"
                                            << "twice";
        QTest::newRow("nothing at all") << QByteArray("\n\n") << 0 << ""
                                        << "no header";
    }
    void refuses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, column);
        QFETCH(QString, says);
        Table t;
        gtfs::Error e;
        QVERIFY(!gtfs::parseCsv("trips.txt", bytes, &t, &e));
        QCOMPARE(e.file, QStringLiteral("trips.txt"));
        QCOMPARE(e.line, line);
        QCOMPARE(e.column, column);
        QVERIFY2(e.message.contains(says), qPrintable(e.message));
        QVERIFY(e.toString().startsWith("trips.txt"));
        QVERIFY(!e.japanese.isEmpty());
    }
};

// A guiless main is enough, as nothing here draws. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestGtfsCsv)
#include "tst_gtfs_csv.moc"
