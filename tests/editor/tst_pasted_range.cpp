/*
 * Checks the path of pasted text: parse() splits it into rows of cells, fares() turns the cells
 * into numbers, and format() writes cells back as text. parse() and fares() give either a value or
 * an error with row, column and, for fares, a message. Rows and columns in errors count from 1.
 */
#include "core/editor/PastedRange.h"

#include <QTest>

using pastedrange::Cells;

class TestPastedRange : public QObject {
    Q_OBJECT
private slots:
    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Cells>("cells");
        QTest::newRow("one cell") << "180" << Cells { { "180" } };
        // The line end after the last row closes it and does not start another, so there are two
        // rows and not three.
        QTest::newRow("excel range, CR LF, last line end") << "180\t200\r\n\t220\r\n"
                                                           << Cells { { "180", "200" }, { "", "220" } };
        QTest::newRow("rows of differing length") << "1\n2\t3\n" << Cells { { "1" }, { "2", "3" } };
        // Inside quotes a tab or line feed belongs to the cell, and a doubled quote stands for
        // one.
        QTest::newRow("quoted cell with a tab and a line feed") << "\"a\tb\nc\"\t\"say \"\"hi\"\"\"\n"
                                                                << Cells { { "a\tb\nc", "say \"hi\"" } };
        QTest::newRow("trailing tab is an empty cell") << "1\t\n" << Cells { { "1", "" } };
        // Empty text gives no rows at all, not one row with an empty cell.
        QTest::newRow("nothing") << "" << Cells {};
    }
    void parses()
    {
        QFETCH(QString, text);
        QFETCH(Cells, cells);
        const auto parsed = pastedrange::parse(text);
        QVERIFY(parsed);
        QCOMPARE(*parsed, cells);
    }

    void formatsWhatItParses()
    {
        // These cells hold the tab, quote and line feed that would break the layout if they were
        // written without quoting.
        const Cells cells { { "180", "", "a\tb" }, { "\"q\"", "line\nbreak", "-1" } };
        const auto back = pastedrange::parse(pastedrange::format(cells));
        QVERIFY(back);
        QCOMPARE(*back, cells);
        QCOMPARE(pastedrange::format({ { "1", "2" }, { "", "3" } }), QStringLiteral("1\t2\n\t3\n"));
    }

    void readsFaresAsSpreadsheetsCopyThem()
    {
        const auto fares = pastedrange::fares({ { "1,200", "¥180", "220円", "", " -1 " } });
        QVERIFY(fares);
        // An empty cell stays without a value, which keeps it apart from a fare of 0.
        const QVector<std::optional<qint16>> expected { qint16(1200), qint16(180), qint16(220), std::nullopt,
            qint16(-1) };
        QCOMPARE(fares->at(0), expected);
    }

    void refusesWhatIsNoFare_data()
    {
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // The 1 before it is valid, so the error has to name the second cell of the second row.
        QTest::newRow("text") << Cells { { "180" }, { "1", "abc" } } << 2 << 2;
        QTest::newRow("40000") << Cells { { "40000" } } << 1 << 1;
        QTest::newRow("fraction") << Cells { { "1.5" } } << 1 << 1;
    }
    void refusesWhatIsNoFare()
    {
        QFETCH(Cells, cells);
        QFETCH(int, row);
        QFETCH(int, column);
        const auto fares = pastedrange::fares(cells);
        QVERIFY(!fares);
        QCOMPARE(fares.error().row, row);
        QCOMPARE(fares.error().column, column);
        QVERIFY(!fares.error().message.isEmpty());
    }

    void refusesHugeAndBrokenPastes()
    {
        QString huge;
        // 100 tabs make 101 cells, so 1000 rows come to 101,000, more than parse() accepts.
        for (int i = 0; i < 1000; ++i)
            huge += QString(100, QLatin1Char('\t')) + QLatin1Char('\n');
        QVERIFY(!pastedrange::parse(huge));
        const auto open = pastedrange::parse(QStringLiteral("1\t\"never closed"));
        QVERIFY(!open);
        QCOMPARE(open.error().row, 1);
        // The error points at the cell where the open quote starts.
        QCOMPARE(open.error().column, 2);
        // Binary garbage parses into cells that are no fares.
        QString garbage;
        for (int i = 0; i < 2000; ++i)
            garbage += QChar(char16_t((i * 7919) % 0xD000 + 1));
        const auto cells = pastedrange::parse(garbage);
        QVERIFY(!cells || !pastedrange::fares(*cells));
    }
};

QTEST_APPLESS_MAIN(TestPastedRange)
#include "tst_pasted_range.moc"
