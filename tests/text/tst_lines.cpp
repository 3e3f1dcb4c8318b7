/*
 * Checks how a text is cut into lines at CR LF, CR or LF. The line ends themselves are not kept,
 * and a text always gives one line more than it has line ends.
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
        // No line ends still means one line, so an empty text gives a list of one empty string,
        // not an empty list.
        QTest::newRow("empty") << QString() << QStringList { QString() };
        QTest::newRow("no line end") << QString("a") << QStringList { "a" };
        QTest::newRow("each kind of line end")
            << QString("a\r\nb\rc\nd") << QStringList { "a", "b", "c", "d" };
        QTest::newRow("line end last") << QString("a\r\n") << QStringList { "a", "" };
        QTest::newRow("CR last") << QString("a\r") << QStringList { "a", "" };
        QTest::newRow("blank lines") << QString("\r\n\r\n") << QStringList { "", "", "" };
        // LF then CR is two line ends, not one.
        QTest::newRow("LF CR") << QString("a\n\rb") << QStringList { "a", "", "b" };
        // The first CR stands alone because no LF follows it directly; the second pairs with the
        // LF. That makes two line ends and one blank line between them.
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
};

QTEST_APPLESS_MAIN(TestLines)
#include "tst_lines.moc"
