/*
 * Checks how text is cut into lines, once with each piece kept and once as a list whose blank and
 * '#' lines are dropped. Each test slot reads the rows that the _data slot of the same name built,
 * so a new case is one more row.
 */
#include "core/text/Lines.h"

#include <QTest>

class TestLines : public QObject {
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // A text with n line ends gives n + 1 lines, so empty text gives one empty line and not an
        // empty list.
        QTest::newRow("empty") << QString() << QStringList { QString() };
        QTest::newRow("no line end") << QString("a") << QStringList { "a" };
        QTest::newRow("each kind of line end")
            << QString("a\r\nb\rc\nd") << QStringList { "a", "b", "c", "d" };
        QTest::newRow("line end last") << QString("a\r\n") << QStringList { "a", "" };
        QTest::newRow("CR last") << QString("a\r") << QStringList { "a", "" };
        QTest::newRow("blank lines") << QString("\r\n\r\n") << QStringList { "", "", "" };
        // LF then CR is two line ends, not one.
        QTest::newRow("LF CR") << QString("a\n\rb") << QStringList { "a", "", "b" };
        // The first CR ends a line by itself and the second pairs with the LF: two line ends,
        // three lines.
        QTest::newRow("CR CR LF") << QString("a\r\r\nb") << QStringList { "a", "", "b" };
        QTest::newRow("Japanese") << QString::fromUtf8("系統,1\n区間")
                                  << QStringList { QString::fromUtf8("系統,1"), QString::fromUtf8("区間") };
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(textlines::split(text), lines);
    }

    // Line numbers count every line, also those left out; only the first
    // line loses a byte order mark.
    void listLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("taken"); // "number:text"
        QTest::newRow("comments and blanks")
            << QString("# list\n\n  a,b  \r\n#c\nd,e") << QStringList { "3:a,b", "5:d,e" };
        QTest::newRow("byte order mark") << (QChar(0xFEFF) + QString("a,b\n") + QChar(0xFEFF) + "c")
                                         << QStringList { "1:a,b", "2:" + QString(QChar(0xFEFF)) + "c" };
        QTest::newRow("mark before a comment") << (QChar(0xFEFF) + QString("#x\ny")) << QStringList { "2:y" };
        QTest::newRow("nothing") << QString(" \n\t\n") << QStringList {};
    }
    void listLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, taken);
        QStringList got;
        // Number and text are joined so that one comparison checks both.
        for (const textlines::NumberedLine &line : textlines::listLines(text))
            got << QString::number(line.number) + u':' + line.text;
        QCOMPARE(got, taken);
    }
};

QTEST_APPLESS_MAIN(TestLines)
#include "tst_lines.moc"
